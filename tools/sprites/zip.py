"""The zip boss of the flying arena: an amber gunship with a rotor, its turret, its two missiles,
the blasts and the smoke it trails once badly hit. One sheet, `zip_boss`, at 32 pixels per unit.

The gunship faces left, toward the hero: its missiles fly left and the game never mirrors it.
"""

import random

from pixelart import Canvas, Sheet, rgb, shade
from sprites.common import INK, muzzle_flash
from sprites.shots import explosion_frame

HULL = rgb("#e0a020")     # amber: the boss's own colour, found by the arena's picture test
HULL_D = rgb("#9a6410")
HULL_L = rgb("#f8d060")
BELLY = rgb("#3c3a44")
GLASS = rgb("#2a4a8a")
GLASS_L = rgb("#8ab4f0")
ZIP = rgb("#1a1020")      # the black lightning bolt along the side
ROTOR = rgb("#cfd6e0", 200)
STEEL = rgb("#4a5568")
STEEL_L = rgb("#8a96aa")
MISSILE = rgb("#e8e8ec")
NOSE = rgb("#d02020")
FLAME = rgb("#ff9a2a")
FLAME_HOT = rgb("#fff0a0")

BOSS_W, BOSS_H = 160, 112  # 5 x 3.5 units


def gunship(frame):
    c = Canvas(BOSS_W, BOSS_H)
    cx, cy = 82, 58
    # tail boom and fin on the right
    c.poly([(cx + 40, cy - 8), (cx + 74, cy - 12), (cx + 74, cy - 4), (cx + 40, cy + 6)], HULL_D)
    c.poly([(cx + 62, cy - 12), (cx + 72, cy - 34), (cx + 77, cy - 34), (cx + 75, cy - 6)], HULL)
    c.rect(cx + 70, cy - 30, 4, 4, NOSE)
    # hull, belly and the launcher pod under the nose
    c.ellipse(cx, cy, 56, 24, HULL)
    c.ellipse(cx, cy + 10, 50, 12, BELLY, ymax=cy + 22)
    c.ellipse(cx - 6, cy - 10, 38, 9, HULL_L, ymax=cy - 8)
    c.rect(cx - 70, cy + 8, 34, 10, STEEL)
    c.rect(cx - 70, cy + 8, 34, 2, STEEL_L)
    c.rect(cx - 72, cy + 10, 3, 6, INK)
    # cockpit at the front (left)
    c.ellipse(cx - 36, cy - 4, 16, 11, GLASS, ymax=cy + 3)
    c.ellipse(cx - 40, cy - 8, 6, 3, GLASS_L)
    # the zip: a lightning bolt along the side
    bolt = [(cx - 12, cy - 2), (cx + 8, cy - 2), (cx + 2, cy + 3), (cx + 26, cy + 3), (cx - 2, cy + 14),
            (cx + 4, cy + 7), (cx - 18, cy + 7)]
    c.poly(bolt, ZIP)
    # skids
    c.rect(cx - 30, cy + 28, 64, 3, STEEL)
    c.rect(cx - 20, cy + 22, 3, 7, STEEL)
    c.rect(cx + 18, cy + 22, 3, 7, STEEL)
    # rotor mast and blades: the blades' spread turns frame by frame
    c.rect(cx - 3, cy - 30, 6, 8, STEEL)
    c.outline(INK)
    spread = [68, 40, 10, 40][frame]
    c.rect(cx - spread, cy - 33, spread * 2, 3, ROTOR)
    c.rect(cx - 5, cy - 35, 10, 6, STEEL_L)
    # blinking belly light
    c.rect(cx + 30, cy + 16, 4, 3, NOSE if frame % 2 == 0 else shade(NOSE, 0.4))
    return c


def turret(frame):
    """Hangs under the boss, its barrel pointing down and to the left at the hero."""
    c = Canvas(48, 40)
    c.rect(14, 0, 20, 8, STEEL)
    c.ellipse(24, 14, 12, 10, STEEL)
    c.ellipse(21, 10, 5, 3, STEEL_L)
    c.thick_line(20, 18, 6 + frame, 32 - frame, 5, shade(STEEL, 0.8))
    c.rect(22, 12, 4, 3, NOSE if frame == 0 else shade(NOSE, 0.5))
    c.outline(INK)
    if frame == 1:
        muzzle_flash(c, 2, 35, 1)
    return c


def smoke(i):
    c = Canvas(32, 32)
    rnd = random.Random(90 + i)
    for k in range(5):
        r = 3 + k + i % 2
        c.circle(16 + rnd.randint(-4, 4) + k, 26 - k * 5 - i, r, rgb("#3a3438", 235 - k * 25))
    return c


def missile_h(frame):
    c = Canvas(40, 16)
    c.ellipse(20, 8, 13, 4, MISSILE)
    c.poly([(5, 8), (11, 4), (11, 12)], NOSE)
    c.poly([(28, 4), (34, 1), (34, 5)], shade(MISSILE, 0.7))
    c.poly([(28, 12), (34, 15), (34, 11)], shade(MISSILE, 0.7))
    c.rect(16, 6, 6, 1, NOSE)
    c.outline(INK)
    c.rect(34, 6, 3 + frame * 2, 4, FLAME)
    c.rect(34, 7, 2 + frame, 2, FLAME_HOT)
    return c


def missile_v(frame):
    c = missile_h(frame)
    out = Canvas(16, 40)
    for y in range(40):
        for x in range(16):
            out.set(x, y, c.get(39 - y, x))  # turned nose down
    return out


def build_zip_boss():
    sh = Sheet("zip_boss")
    sh.add("fly", [gunship(i) for i in range(4)])
    sh.add("turret", [turret(0), turret(1)])
    sh.add("smoke", [smoke(i) for i in range(4)])
    sh.add("missile_h", [missile_h(0), missile_h(1)])
    sh.add("missile_v", [missile_v(0), missile_v(1)])
    sh.add("blast", [explosion_frame(i, 48, seed=31) for i in range(6)])
    sh.add("boom", [explosion_frame(i, 96, seed=37) for i in range(6)])
    return sh
