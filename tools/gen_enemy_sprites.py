"""Sprite sheets of the enemies' own props that the main sheets do not draw: the arena laser
barrier (off, and its beam flickering on), the patrolling beetle, the flyer's egg and the walking
sword boss with his thrown blade.

Standard library only, deterministic, like the other generators. Run from the repository root:
    python3 tools/gen_enemy_sprites.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import Canvas, Sheet, rgb, shade  # noqa: E402
from sprites.animals import build_beetle  # noqa: E402
from sprites.boss2 import BOSS2_CONTROLLERS, build_boss2, build_boss2_laser, build_boss2_turrets  # noqa: E402
from sprites.common import RESOURCES  # noqa: E402
from sprites.controllers import check_controller, check_sheet, dump_controller  # noqa: E402
from sprites.shots import build_flyshot  # noqa: E402
from sprites.humanoids import build_runner, build_velo  # noqa: E402
from sprites.machines import build_speedgun, build_tower  # noqa: E402
from sprites.walkboss import build_walkboss  # noqa: E402
from sprites.zip import build_zip_boss  # noqa: E402
from sprites.vorgan import build_koleso, build_tovel, build_vorgan, build_vorgan_dead, build_vorgan_shot  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "content", "sprites")

METAL = rgb("#6a7280")
METAL_DARK = rgb("#343a44")
LENS_OFF = rgb("#5a1a20")
LENS_ON = rgb("#ff4040")
BEAM = rgb("#ff2a2a")
BEAM_CORE = rgb("#ffd0d0")

W, H = 16, 64  # half a unit wide, two units tall at 32 pixels per unit
CAP = 8        # height of each emitter


def emitter(c, top, lens):
    """A metal cap at the top or the bottom with its lens facing the other one."""
    y = 0 if top else H - CAP
    c.rect(2, y, W - 4, CAP, METAL)
    c.rect(2, y if top else y + CAP - 2, W - 4, 2, METAL_DARK)
    ly = y + CAP - 3 if top else y + 1
    c.rect(5, ly, W - 10, 2, lens)


def barrier(beam_width, glow, lens):
    c = Canvas(W, H)
    if beam_width:
        cx = W // 2
        c.rect(cx - beam_width, CAP, beam_width * 2, H - 2 * CAP, rgb("#ff2a2a", glow))
        c.rect(cx - 1, CAP, 2, H - 2 * CAP, BEAM)
        c.rect(cx - (beam_width > 2), CAP, 1 + (beam_width > 2), H - 2 * CAP, BEAM_CORE)
    else:
        # Off: a faint dotted line says where the beam will stand.
        for y in range(CAP + 2, H - CAP - 1, 6):
            c.rect(W // 2 - 1, y, 2, 2, shade(BEAM, 0.45))
    emitter(c, True, lens)
    emitter(c, False, lens)
    c.outline(rgb("#1a1c22"))
    return c


def build_laser_barrier():
    sh = Sheet("laser_barrier")
    sh.add("off", [barrier(0, 0, LENS_OFF)])
    sh.add("on", [barrier(3, 110, LENS_ON), barrier(2, 80, LENS_ON), barrier(4, 140, LENS_ON)])
    return sh


def main():
    os.makedirs(SPRITES, exist_ok=True)
    for sh in [
        build_laser_barrier(), build_beetle(), build_flyshot(),
        build_runner(), build_velo(), build_speedgun(), build_tower(), build_walkboss(),
        build_boss2(), build_boss2_turrets(), build_boss2_laser(), build_zip_boss(),
        build_vorgan(), build_vorgan_shot(), build_koleso(), build_tovel(), build_vorgan_dead(),
    ]:
        sh.write(SPRITES)
        print("wrote", os.path.relpath(os.path.join(SPRITES, sh.name + ".png"), ROOT))
    # Controllers whose states are picked by triggers too, so the flag-choice check does not apply.
    frames = {n: check_sheet(n) for n in ("boss2", "boss2_turrets", "boss2_laser")}
    for name, make in BOSS2_CONTROLLERS.items():
        ctl = make()
        check_controller(name, ctl, frames)
        with open(os.path.join(RESOURCES, name + ".controller.json"), "w") as f:
            f.write(dump_controller(ctl))
        print("wrote", os.path.relpath(os.path.join(RESOURCES, name + ".controller.json"), ROOT))


if __name__ == "__main__":
    main()
