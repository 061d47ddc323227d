#!/usr/bin/env python3
"""Sprite sheets of the flying level: the helicopter gunship and the near background strips (city
skyline, row of trees). Standard library only, deterministic, like the other generators. Run from the
repository root, before tools/gen_sprites.py (which writes and checks the controllers):
    python3 tools/gen_fly_sprites.py [--preview]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import read_png  # noqa: E402
from sprites.common import ROOT, SPRITES  # noqa: E402
from sprites.flying import STRIP_W, build_flying  # noqa: E402


def check_strip_wraps(name):
    """The strip's left and right columns continue one another: no column is empty on one side and
    filled on the other over more than a few rows, so the repeat shows no cut."""
    img = read_png(os.path.join(SPRITES, name + ".png"))
    if img.w != STRIP_W:
        raise SystemExit("%s: %d px wide, not %d" % (name, img.w, STRIP_W))
    differ = sum(1 for y in range(img.h) if (img.get(0, y) is None) != (img.get(img.w - 1, y) is None))
    if differ > img.h // 8:
        raise SystemExit("%s: its two edges differ on %d rows" % (name, differ))


def main(argv):
    os.makedirs(SPRITES, exist_ok=True)
    for sh in build_flying():
        sh.write(SPRITES)
        print("wrote", os.path.relpath(os.path.join(SPRITES, sh.name + ".png"), ROOT))
    for name in ("bg_city", "bg_trees"):
        check_strip_wraps(name)
    if "--preview" in argv:
        from gen_sprites import write_preview
        for sh in build_flying():
            print(write_preview(sh.name))


if __name__ == "__main__":
    main(sys.argv[1:])
