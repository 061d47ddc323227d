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


# --------------------------------------------------------------------------------------------
# Speed gun: a squat orange rapid-fire cannon on caterpillar tracks, 48x32.
# --------------------------------------------------------------------------------------------

S_BODY = rgb("#e07818")
S_BODY_D = rgb("#9a4a10")
S_TRACK = rgb("#2c2c30")


def speedgun_pose(phase=0, recoil=0, flash=0, broken=0):
    c = Canvas(48, 32)
    c.rect(6, 24, 30, 6, S_TRACK)
    for i in range(5):
        c.circle(9 + i * 6, 27, 2, rgb("#5a5a60") if (i + phase) % 2 else rgb("#46464c"))
    c.rect(8, 17, 26, 7, S_BODY if not broken else rgb("#6a4a30"))
    c.rect(8, 17, 26, 1, rgb("#ffb060") if not broken else rgb("#7a5a40"))
    c.rect(8, 22, 26, 2, S_BODY_D)
    if broken < 2:
        for k in range(3):  # three thin barrels
            c.rect(28 - recoil, 12 + k * 2, 16, 1, rgb("#3a3a44"))
        c.rect(24, 10, 8, 8, S_BODY_D if not broken else rgb("#4a3a30"))
        c.rect(26, 12, 2, 2, rgb("#40ff60") if not broken else rgb("#204020"))
    else:
        c.thick_line(26, 15, 38, 22, 2, rgb("#3a3a44"))
    c.outline(INK)
    if flash:
        muzzle_flash(c, 44 - recoil, 13, flash)
    if broken:
        rnd = random.Random(7 + broken)
        for i in range(2 + broken):
            c.circle(18 + rnd.randint(-5, 6), 12 - i * 3, 2 + i % 2, rgb("#5a565c", 200 - i * 30))
    return c


def build_speedgun():
    sh = Sheet("speedgun")
    sh.add("idle", [speedgun_pose(0), speedgun_pose(1)])
    sh.add("walk", [speedgun_pose(i) for i in range(2)])
    sh.add("attack", [speedgun_pose(0, recoil=2, flash=2), speedgun_pose(1, recoil=1, flash=1), speedgun_pose(0),
                      speedgun_pose(1)])
    sh.add("hit", [hit_flash(speedgun_pose()), red_flash(speedgun_pose())])
    sh.add("die", [hit_flash(speedgun_pose(broken=1), 0.4), speedgun_pose(broken=2), speedgun_pose(broken=3)])
    return sh


# --------------------------------------------------------------------------------------------
# Tower: a tall brick guard tower with a gun slit and a cannon at the top, 32x64.
# --------------------------------------------------------------------------------------------

BRICK = rgb("#8a5a44")
BRICK_D = rgb("#5e3a2c")


def tower_pose(recoil=0, flash=0, broken=0, light=True):
    c = Canvas(32, 64)
    top = 8 + broken * 6
    c.poly([(6, 63), (9, top + 8), (23, top + 8), (26, 63)], BRICK if broken < 3 else rgb("#5a4a40"))
    for y in range(top + 12, 63, 5):
        off = 0 if (y // 5) % 2 else 3
        for x in range(8 + off, 24, 6):
            c.rect(x, y, 1, 3, BRICK_D)
        c.rect(7, y + 3, 18, 1, BRICK_D)
    c.rect(5, top + 2, 22, 6, rgb("#6c6c78"))
    for x in (5, 11, 17, 23):
        c.rect(x, top - 1, 4, 3, rgb("#6c6c78"))
    if broken < 2:
        c.rect(16 - recoil, top + 3, 14, 3, rgb("#303038"))
        c.rect(12, top + 12, 8, 3, INK)
        c.rect(14, top + 13, 4, 1, rgb("#ff3030") if light else rgb("#602020"))
    c.outline(INK)
    if flash:
        muzzle_flash(c, 30 - recoil, top + 3, flash)
    if broken:
        rnd = random.Random(11 + broken)
        for i in range(2 + broken):
            c.circle(16 + rnd.randint(-6, 6), top - 2 - i * 3 + 8, 3, rgb("#6a666c", 190 - i * 25))
    return c


def build_tower():
    sh = Sheet("tower")
    sh.add("idle", [tower_pose(light=True), tower_pose(light=False)])
    sh.add("walk", [tower_pose(light=True), tower_pose(light=False)])  # towers stand; same as idle
    sh.add("attack", [tower_pose(recoil=2, flash=2), tower_pose(recoil=1, flash=1), tower_pose(), tower_pose()])
    sh.add("hit", [hit_flash(tower_pose()), red_flash(tower_pose(light=False))])
    sh.add("die", [hit_flash(tower_pose(broken=1), 0.4), tower_pose(broken=2), tower_pose(broken=3)])
    return sh
