#!/usr/bin/env python3
"""Draws every sprite sheet of the game and writes the hero's, the aeroplane's and the bullet's
animation controllers. Run from the repository root:  python3 tools/gen_sprites.py

Output: content/sprites/<sheet>.png + <sheet>.sprite.json (and tiles.tsj, the Tiled tileset),
content/resources/*.controller.json. All drawing is procedural and seeded, so a run always reproduces
the committed files exactly. Each family of characters is drawn in a module of its own under
tools/sprites/ (hero, shots, humanoids, animals, machines, world, ui, backgrounds, controllers); the
pixel-art primitives they share are in tools/pixelart.py.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import Canvas, read_png, rgb, write_png  # noqa: E402
from sprites.animals import build_bear, build_dog, build_fish, build_flyer, build_penguin  # noqa: E402
from sprites.backgrounds import build_backgrounds  # noqa: E402
from sprites.common import RESOURCES, ROOT, SPRITES  # noqa: E402
from sprites.controllers import CONTROLLERS, write_controllers  # noqa: E402
from sprites.hero import build_airplane, build_hero  # noqa: E402
from sprites.humanoids import build_fireman, build_gunner  # noqa: E402
from sprites.machines import build_nlo, build_turret  # noqa: E402
from sprites.shots import build_bullets, build_fx  # noqa: E402
from sprites.ui import build_ui  # noqa: E402
from sprites.world import build_checkpoint, build_paper, build_tiles  # noqa: E402



# --------------------------------------------------------------------------------------------

def write_preview(sheet_name, scale=4, out_dir="/tmp/bramko_preview"):
    """Blown-up copy of a written sheet for eyeballing (not part of the content)."""
    os.makedirs(out_dir, exist_ok=True)
    img = read_png(os.path.join(SPRITES, sheet_name + ".png"))
    bg = Canvas(img.w, img.h)
    for y in range(img.h):
        for x in range(img.w):
            bg.p[y * img.w + x] = rgb("#9fc8e8") if ((x // 8 + y // 8) % 2) else rgb("#b8d8f0")
    bg.blit(img, 0, 0)
    path = os.path.join(out_dir, sheet_name + "_x%d.png" % scale)
    write_png(path, bg.scaled(scale))
    return path


def main(argv):
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(RESOURCES, exist_ok=True)
    sheets = [build_hero(), build_airplane(), build_bullets(), build_fx(), build_dog(), build_fish(), build_fireman(),
              build_penguin(), build_bear(), build_gunner(), build_turret(), build_flyer(), build_nlo(), build_tiles(),
              build_checkpoint(), build_paper(), build_ui()] + build_backgrounds()
    for sh in sheets:
        sh.write(SPRITES)
    write_controllers([sh.name for sh in sheets])
    print("wrote %d sheets to %s and %d controllers to %s" % (len(sheets), os.path.relpath(SPRITES, ROOT),
                                                            len(CONTROLLERS), os.path.relpath(RESOURCES, ROOT)))
    if "--preview" in argv:
        for sh in sheets:
            print(write_preview(sh.name))


if __name__ == "__main__":
    main(sys.argv[1:])
