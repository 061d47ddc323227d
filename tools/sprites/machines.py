"""Machine enemies: the turret and the flying saucer."""

import random

from pixelart import Canvas, Sheet, rgb, shade
from sprites.common import INK, hit_flash, muzzle_flash, red_flash
from sprites.shots import explosion_frame

# --------------------------------------------------------------------------------------------
# Turret: a steel dome with a cannon on a bolted base, 48x32 (dome centred, barrel to the right).
# --------------------------------------------------------------------------------------------

T_STEEL = rgb("#6c7c94")
T_STEEL_D = rgb("#44506a")
T_STEEL_L = rgb("#a8b8d0")


def turret_pose(light=True, recoil=0, flash=0, broken=0):
    c = Canvas(48, 32)
    cx = 22
    c.poly([(cx - 11, 30), (cx - 8, 23), (cx + 8, 23), (cx + 11, 30)], T_STEEL_D)
    for bx in (cx - 7, cx - 1, cx + 5):
        c.set(bx, 27, T_STEEL_L)
    if broken < 2:
        bl = 16 - recoil
        c.rect(cx + 4, 14, bl, 4, shade(T_STEEL, 0.9) if not broken else rgb("#3a3a40"))
        c.rect(cx + 4, 14, bl, 1, T_STEEL_L if not broken else rgb("#5a5a60"))
        c.rect(cx + 4 + bl - 2, 13, 3, 6, T_STEEL_D)
    else:
        c.thick_line(cx + 5, 17, cx + 14, 24, 3, rgb("#3a3a40"))
    c.ellipse(cx, 22, 9, 9, T_STEEL if not broken else rgb("#4a4e58"), ymax=23)
    c.ellipse(cx - 3, 17, 3, 2, T_STEEL_L if not broken else rgb("#6a6e78"))
    c.rect(cx - 9, 22, 19, 2, T_STEEL_D)
    c.rect(cx - 2, 18, 4, 3, INK)
    c.rect(cx - 1, 19, 2, 1, rgb("#ff3030") if light and not broken else rgb("#502020"))
    c.outline(INK)
    if flash:
        muzzle_flash(c, cx + 21 - recoil, 15, flash)
    if broken:
        rnd = random.Random(broken)
        for i in range(3 + broken):
            c.circle(cx - 4 + rnd.randint(-4, 8), 12 - i * 3, 2 + i % 2, rgb("#6a666c", 200 - i * 25))
    return c


def build_turret():
    sh = Sheet("turret")
    sh.add("idle", [turret_pose(light=True), turret_pose(light=False)])
    sh.add("walk", [turret_pose(light=True), turret_pose(light=False)])  # turrets stand; same as idle
    sh.add("attack", [turret_pose(recoil=3, flash=2), turret_pose(recoil=2, flash=1), turret_pose(recoil=1),
                      turret_pose()])
    sh.add("hit", [hit_flash(turret_pose()), red_flash(turret_pose(light=False))])
    sh.add("die", [hit_flash(turret_pose(broken=1), 0.4), turret_pose(broken=2), turret_pose(broken=3)])
    return sh


# --------------------------------------------------------------------------------------------
# NLO: a flying saucer with a little green pilot, 48x32, plus its tractor beam (the child object).
# --------------------------------------------------------------------------------------------

def saucer_pose(phase=0, hatch=False, dead=False, tilt=0):
    c = Canvas(48, 32)
    cx, cy = 24, 19
    c.ellipse(cx, cy - 5, 8, 7, rgb("#a8f0ff", 170), ymax=cy - 3)
    c.circle(cx + 1, cy - 7, 3, rgb("#6ad04a") if not dead else rgb("#5a7a4a"))
    c.rect(cx + 1, cy - 8, 1, 2, INK)
    c.rect(cx + 3, cy - 8, 1, 2, INK)
    c.ellipse(cx, cy, 21, 5, rgb("#b8c0cc"))
    c.ellipse(cx, cy - 1, 19, 3, rgb("#dfe6ee"))
    c.rect(cx - 20, cy + 1, 41, 1, rgb("#7a8294"))
    cols = [rgb("#ff4040"), rgb("#ffd23c"), rgb("#40ff80"), rgb("#40a0ff")]
    for i in range(6):
        col = cols[(i + phase) % 4] if not dead else rgb("#404048")
        c.rect(cx - 15 + i * 6, cy, 2, 2, col)
    c.ellipse(cx, cy + 4, 7, 2.5, rgb("#7a8294"))
    if hatch:
        c.ellipse(cx, cy + 5, 4, 1.5, rgb("#c8ffb0"))
    c.outline(INK)
    if tilt:
        c = c.shear_cols(tilt, 24)
    return c


def build_nlo():
    sh = Sheet("nlo")
    sh.add("fly", [saucer_pose(phase=i) for i in range(4)])
    sh.add("fire", [saucer_pose(phase=i, hatch=True) for i in range(2)])
    sh.add("hit", [red_flash(saucer_pose()), hit_flash(saucer_pose(phase=1))])
    sh.add("die", [saucer_pose(dead=True, tilt=0.1), saucer_pose(dead=True, tilt=0.2).shifted(0, 2),
                   explosion_frame(2, 48, 5).shifted(0, -8), explosion_frame(4, 48, 5).shifted(0, -8)])
    beams = []
    for i in range(3):
        c = Canvas(24, 48)
        c.poly([(8, 0), (16, 0), (23, 48), (1, 48)], rgb("#b0ff90", 90 + 20 * i))
        c.poly([(10, 0), (14, 0), (18, 48), (6, 48)], rgb("#e0ffd0", 110 + 20 * i))
        for y in range((i * 5) % 10, 48, 10):
            w = 4 + y // 6
            c.rect(12 - w, y, 2 * w, 1, rgb("#ffffff", 120))
        beams.append(c)
    sh.add("beam", beams)
    return sh
