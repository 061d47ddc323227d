#!/usr/bin/env python3
"""The playground's sprite sheets and animation controllers, drawn in tools/sprites/proto.py.

Standard library only, deterministic, like the other generators. Run from the repository root:
    python3 tools/gen_proto_sprites.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprites.common import RESOURCES, ROOT, SPRITES  # noqa: E402
from sprites.controllers import check_controller, check_sheet, dump_controller  # noqa: E402
from sprites.proto import PROTO_CONTROLLERS, build_proto_sheets  # noqa: E402


def main():
    os.makedirs(SPRITES, exist_ok=True)
    sheets = build_proto_sheets()
    for sh in sheets:
        sh.write(SPRITES)
        print("wrote", os.path.relpath(os.path.join(SPRITES, sh.name + ".png"), ROOT))
    # Number parameters and triggers pick some states, so only the structural check applies.
    frames = {sh.name: check_sheet(sh.name) for sh in sheets}
    for name, make in PROTO_CONTROLLERS.items():
        ctl = make()
        check_controller(name, ctl, frames)
        path = os.path.join(RESOURCES, name + ".controller.json")
        with open(path, "w") as f:
            f.write(dump_controller(ctl))
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
