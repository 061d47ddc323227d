"""Grown-up humanoid enemies: the fireman and the soldier."""

import math
import random

from pixelart import Canvas, Sheet, rgb, shade
from sprites.common import FLASH_HOT, FLASH_MID, FLASH_OUT, GUN, INK, kneel, lay_down, muzzle_flash, red_flash

# --------------------------------------------------------------------------------------------
# A grown-up humanoid (fireman, soldier): a 30 px tall figure centred on column `ox` + 16.
# --------------------------------------------------------------------------------------------

def humanoid(c, ox, pal, bob=0, feet=((13, 28), (18, 28)), hands=((13, 22), (20, 19)), eyes="open", head=(0, 0),
             headgear=None, back=None):
    hip = 21 + bob
    sh_y = 13 + bob
    (bfx, bfy), (ffx, ffy) = feet
    (bhx, bhy), (fhx, fhy) = hands
    if back:
        back(c, ox, bob)
    c.thick_line(ox + 14, sh_y, ox + bhx, bhy, 2, shade(pal["coat"], 0.7))
    c.rect(ox + bhx, bhy, 2, 2, shade(pal["skin"], 0.8))
    c.thick_line(ox + 14, hip, ox + bfx, bfy, 3, shade(pal["legs"], 0.7))
    c.rect(ox + bfx - 1, bfy + 1, 5, 2, shade(pal["boots"], 0.8))
    c.rect(ox + 12, 12 + bob, 8, 10, pal["coat"])
    c.rect(ox + 12, 12 + bob, 1, 10, shade(pal["coat"], 0.7))
    if "stripe" in pal:
        c.rect(ox + 12, 17 + bob, 8, 1, pal["stripe"])
        c.rect(ox + 12, 20 + bob, 8, 1, pal["stripe"])
    if "belt" in pal:
        c.rect(ox + 12, 20 + bob, 8, 1, pal["belt"])
        c.set(ox + 16, 20 + bob, rgb("#d8c060"))
    c.thick_line(ox + 18, hip, ox + ffx, ffy, 3, pal["legs"])
    c.rect(ox + ffx - 1, ffy + 1, 5, 2, pal["boots"])
    hx, hy = ox + 16 + head[0], 8 + bob + head[1]
    c.ellipse(hx, hy, 4, 4, pal["skin"])
    c.set(hx + 4, hy + 1, pal["skin"])
    c.rect(hx - 2, hy + 1, 1, 2, shade(pal["skin"], 0.8))
    ex, ey = hx + 2, hy
    if eyes == "open":
        c.rect(ex, ey, 1, 2, INK)
    elif eyes == "angry":
        c.rect(ex, ey + 1, 1, 1, INK)
        c.rect(ex - 1, ey - 1, 3, 1, INK)
    elif eyes == "x":
        c.set(ex - 1, ey, INK)
        c.set(ex + 1, ey, INK)
        c.set(ex, ey + 1, INK)
        c.set(ex - 1, ey + 2, INK)
        c.set(ex + 1, ey + 2, INK)
    elif eyes == "shades":
        c.rect(ex - 2, ey, 5, 2, INK)
    if "moustache" in pal:
        c.rect(hx + 1, hy + 2, 3, 1, pal["moustache"])
    if headgear:
        headgear(c, hx, hy)
    c.thick_line(ox + 18, sh_y, ox + fhx, fhy, 2, pal["coat"])
    c.rect(ox + fhx, fhy, 2, 2, pal["skin"])
    return c


def helmet_fire(c, hx, hy):
    c.ellipse(hx, hy - 2, 5, 3.5, rgb("#ffcc22"), ymax=hy - 1)
    c.rect(hx - 6, hy - 1, 13, 1, rgb("#d49a10"))
    c.rect(hx - 1, hy - 5, 2, 3, rgb("#fff0a0"))
    c.rect(hx - 1, hy - 3, 2, 1, rgb("#d9352c"))


def helmet_army(c, hx, hy):
    c.ellipse(hx, hy - 1, 5, 4, rgb("#4e6a2e"), ymax=hy - 1)
    c.rect(hx - 5, hy - 1, 11, 1, rgb("#34481e"))
    c.set(hx - 2, hy - 4, rgb("#6e8c46"))
    c.set(hx - 1, hy - 4, rgb("#6e8c46"))


FIREMAN = {"skin": rgb("#f0b48a"), "coat": rgb("#b3261e"), "legs": rgb("#3a2a2a"), "boots": rgb("#1e1a1e"),
           "stripe": rgb("#f0e850"), "moustache": rgb("#4a2a18")}
SOLDIER = {"skin": rgb("#e2a77e"), "coat": rgb("#5d7a3a"), "legs": rgb("#4a5e2c"), "boots": rgb("#2a2218"),
           "belt": rgb("#3a3020")}

WALK_FEET = [((10, 27), (21, 28)), ((13, 26), (17, 28)), ((20, 28), (11, 27)), ((17, 28), (14, 26))]
WALK_BOB = [0, -1, 0, -1]


def fire_tank(c, ox, bob):
    c.rect(ox + 8, 12 + bob, 5, 9, rgb("#d9352c"))
    c.rect(ox + 9, 12 + bob, 1, 9, rgb("#ff7a66"))
    c.rect(ox + 9, 11 + bob, 3, 1, rgb("#8a92a4"))


def flame_jet(c, x, y, phase, length):
    """A widening cone of fire starting at the nozzle (x, y), flickering with `phase`."""
    rnd = random.Random(100 + phase)
    for i in range(length):
        half = 1 + i * 0.28
        wob = math.sin(i * 0.9 + phase * 1.7) * 0.8
        for dy in range(-int(half) - 1, int(half) + 2):
            d = abs(dy - wob) / (half + 0.5)
            if d > 1:
                continue
            t = i / max(1, length - 1)
            if d < 0.35 and t < 0.6:
                col = FLASH_HOT
            elif d < 0.7 and t < 0.85:
                col = FLASH_MID
            else:
                col = FLASH_OUT
            c.set(x + i, y + dy, col)
    for _ in range(3):
        bx = x + length - rnd.randint(0, 4)
        by = y + rnd.randint(-4, 4)
        c.circle(bx, by, rnd.choice([1, 1.5]), FLASH_OUT)
        c.set(bx, by - 3, rgb("#8a8490", 160))


def fireman_pose(ox, bob=0, feet=((13, 28), (18, 28)), flame=0, phase=0, eyes="open", hands=None):
    c = Canvas(48, 32)
    hands = hands or ((13, 21), (20, 18))
    humanoid(c, ox, FIREMAN, bob=bob, feet=feet, hands=hands, eyes=eyes, headgear=helmet_fire, back=fire_tank)
    fx, fy = ox + hands[1][0], hands[1][1]
    c.rect(fx, fy, 7, 2, rgb("#8a92a4"))  # nozzle
    c.rect(fx + 7, fy - 1, 2, 4, rgb("#d8b040"))
    c.thick_line(ox + 11, 16 + bob, fx, fy + 1, 1, rgb("#3a3a44"))  # hose from the tank
    c.outline(INK)
    if flame:
        flame_jet(c, fx + 9, fy + 1, phase, flame)
    return c


def build_fireman():
    sh = Sheet("fireman")
    ox = 8  # figure spans about x 16..31 of the 48 px frame, leaving room for the flame jet
    sh.add("idle", [fireman_pose(ox), fireman_pose(ox, bob=1)])
    sh.add("walk", [fireman_pose(ox, bob=WALK_BOB[i], feet=WALK_FEET[i]) for i in range(4)])
    sh.add("attack", [fireman_pose(ox, flame=n, phase=i, eyes="angry") for i, n in enumerate((8, 15, 16, 15))])
    hurt = fireman_pose(ox - 1, eyes="x", hands=((12, 14), (19, 15)))
    sh.add("hit", [red_flash(hurt), hurt])
    lying = lay_down(fireman_pose(ox, eyes="x"))
    sh.add("die", [hurt, kneel(fireman_pose(ox, eyes="x")), lying, lying.faded(0.7)])
    return sh


def rifle(c, x, y, flash):
    c.rect(x - 3, y, 13, 2, rgb("#3b3530"))
    c.rect(x - 4, y, 3, 3, rgb("#6a4a2a"))
    c.rect(x + 3, y + 2, 2, 3, rgb("#2a2620"))
    c.rect(x + 10, y, 3, 1, GUN)
    muzzle_flash(c, x + 13, y, flash)


def soldier_pose(ox, bob=0, feet=((13, 28), (18, 28)), flash=0, eyes="shades", hands=None, aim=True, recoil=0):
    c = Canvas(48, 32)
    hands = hands or ((15, 19 + bob), (20 - recoil, 18 + bob))
    humanoid(c, ox, SOLDIER, bob=bob, feet=feet, hands=hands, eyes=eyes, headgear=helmet_army)
    if aim:
        rifle(c, ox + hands[1][0] - recoil, hands[1][1], 0)
    c.outline(INK)
    if flash:
        muzzle_flash(c, ox + hands[1][0] - recoil + 14, hands[1][1], flash)
    return c


def build_gunner():
    sh = Sheet("gunner")
    ox = 8
    sh.add("idle", [soldier_pose(ox), soldier_pose(ox, bob=1)])
    sh.add("walk", [soldier_pose(ox, bob=WALK_BOB[i], feet=WALK_FEET[i]) for i in range(4)])
    sh.add("attack", [soldier_pose(ox, flash=2, recoil=1), soldier_pose(ox, flash=0),
                      soldier_pose(ox, flash=1, recoil=1), soldier_pose(ox, flash=0)])
    hurt = soldier_pose(ox - 1, eyes="x", hands=((12, 13), (19, 14)), aim=False)
    sh.add("hit", [red_flash(hurt), hurt])
    dead = soldier_pose(ox, eyes="x", aim=False)
    lying = lay_down(dead)
    sh.add("die", [hurt, kneel(dead), lying, lying.faded(0.7)])
    return sh


# --------------------------------------------------------------------------------------------
# Runner: a lean scout in a red tracksuit with a pistol, drawn leaning into a sprint.
# --------------------------------------------------------------------------------------------

RUNNER = {"skin": rgb("#d99a70"), "coat": rgb("#c8302a"), "legs": rgb("#2c2c5a"), "boots": rgb("#f0f0f0"),
          "stripe": rgb("#f4f4f4")}
SPRINT_FEET = [((6, 27), (24, 26)), ((11, 25), (19, 28)), ((24, 26), (6, 27)), ((19, 28), (11, 25))]


def bandana(c, hx, hy):
    c.rect(hx - 4, hy - 3, 9, 2, rgb("#1e1e1e"))
    c.rect(hx - 7, hy - 2, 3, 1, rgb("#1e1e1e"))
    c.set(hx - 8, hy - 1, rgb("#1e1e1e"))


def pistol(c, x, y, flash):
    c.rect(x, y - 1, 6, 2, rgb("#2a2a30"))
    c.rect(x, y + 1, 2, 2, rgb("#2a2a30"))
    if flash:
        muzzle_flash(c, x + 6, y - 1, flash)


def runner_pose(ox, bob=0, feet=((13, 28), (18, 28)), flash=0, eyes="angry", aim=True, hands=None, lean=0):
    c = Canvas(48, 32)
    hands = hands or ((11, 20 + bob), (22, 17 + bob))
    humanoid(c, ox, RUNNER, bob=bob, feet=feet, hands=hands, eyes=eyes, head=(lean, 0), headgear=bandana)
    if aim:
        pistol(c, ox + hands[1][0] + 1, hands[1][1], 0)
    c.outline(INK)
    if flash:
        muzzle_flash(c, ox + hands[1][0] + 7, hands[1][1] - 1, flash)
    return c


def build_runner():
    sh = Sheet("runner")
    ox = 8
    sh.add("idle", [runner_pose(ox), runner_pose(ox, bob=1)])
    sh.add("walk", [runner_pose(ox, bob=WALK_BOB[i], feet=SPRINT_FEET[i], lean=1, aim=False,
                                hands=((9 + 4 * (i % 2), 19), (21 - 4 * (i % 2), 18))) for i in range(4)])
    sh.add("attack", [runner_pose(ox, flash=2), runner_pose(ox, flash=1), runner_pose(ox), runner_pose(ox)])
    hurt = runner_pose(ox - 1, eyes="x", hands=((12, 13), (19, 14)), aim=False)
    sh.add("hit", [red_flash(hurt), hurt])
    lying = lay_down(runner_pose(ox, eyes="x", aim=False))
    sh.add("die", [hurt, kneel(runner_pose(ox, eyes="x", aim=False)), lying, lying.faded(0.7)])
    return sh


# --------------------------------------------------------------------------------------------
# Velo: a gunner on a bicycle (the wheels turn), 48x40.
# --------------------------------------------------------------------------------------------

CYCLIST = {"skin": rgb("#e8b088"), "coat": rgb("#2a8ac8"), "legs": rgb("#20304a"), "boots": rgb("#101418"),
           "belt": rgb("#f0c020")}
FRAME_COL = rgb("#e8d020")


def wheel(c, cx, cy, phase):
    c.ring(cx, cy, 6, 4.5, rgb("#202020"))
    for k in range(2):
        a = (phase * 45 + k * 90) * math.pi / 180
        c.line(int(cx - 4 * math.cos(a)), int(cy - 4 * math.sin(a)), int(cx + 4 * math.cos(a)),
               int(cy + 4 * math.sin(a)), rgb("#b0b0b8"))
    c.set(cx, cy, rgb("#606060"))


def velo_pose(phase=0, flash=0, eyes="shades", fallen=False, hurt=False):
    c = Canvas(48, 40)
    wheel(c, 12, 32, phase)
    wheel(c, 36, 32, phase + 1)
    c.thick_line(12, 32, 22, 24, 2, FRAME_COL)
    c.thick_line(22, 24, 34, 24, 2, FRAME_COL)
    c.thick_line(34, 24, 36, 32, 2, FRAME_COL)
    c.thick_line(22, 24, 24, 32, 2, FRAME_COL)
    c.rect(19, 22, 5, 2, rgb("#303030"))  # saddle
    c.rect(32, 19, 5, 2, rgb("#303030"))  # handlebar
    pedal = [(24, 30), (27, 32), (24, 34), (21, 32)][phase % 4]
    rider = Canvas(48, 40)
    hands = ((21, 24), (33, 20)) if not hurt else ((18, 12), (26, 13))
    humanoid(rider, 6, CYCLIST, feet=((pedal[0] - 6, pedal[1] - 9), (pedal[0] - 4, pedal[1] - 7)), hands=hands,
             eyes=eyes, headgear=helmet_army)
    rider = rider.shifted(0, 1)
    c.blit(rider, 0, 0)
    if not hurt:
        c.rect(34, 18, 8, 2, rgb("#3b3530"))  # gun on the handlebar
    c.outline(INK)
    if flash:
        muzzle_flash(c, 42, 18, flash)
    if fallen:
        c = lay_down(c)
    return c


def build_velo():
    sh = Sheet("velo")
    sh.add("idle", [velo_pose(0), velo_pose(0)])
    sh.add("walk", [velo_pose(i) for i in range(4)])
    sh.add("attack", [velo_pose(1, flash=2), velo_pose(2, flash=1), velo_pose(3), velo_pose(0)])
    hurt = velo_pose(0, eyes="x", hurt=True)
    sh.add("hit", [red_flash(hurt), hurt])
    sh.add("die", [hurt, velo_pose(1, eyes="x", hurt=True).shifted(0, 2), velo_pose(1, eyes="x", hurt=True,
                                                                                  fallen=True),
                   velo_pose(1, eyes="x", hurt=True, fallen=True).faded(0.7)])
    return sh
