"""The final arena: the boss Vorgan (a hulking crimson war machine with an arm cannon), his shells
and their blasts, the valve wheel with its laser cannon and beam, the captive Tovel in his cage, and
the boss fallen."""

import math
import random

from pixelart import Canvas, Sheet, rgb, shade
from sprites.common import INK, hit_flash, muzzle_flash, red_flash
from sprites.shots import explosion_frame

# --------------------------------------------------------------------------------------------
# Vorgan: 96x96 (three units square), facing right with his cannon arm forward.
# --------------------------------------------------------------------------------------------

V_ARMOUR = rgb("#a0222c")
V_ARMOUR_D = rgb("#5e1018")
V_ARMOUR_L = rgb("#e05a4a")
V_STEEL = rgb("#4a4e5c")
V_STEEL_L = rgb("#8e94a8")
V_EYE = rgb("#ffe040")
V_HORN = rgb("#e8dcc0")


def vorgan_pose(bob=0, step=0, recoil=0, flash=0, eyes=True, sink=0, cracks=0):
    c = Canvas(96, 96)
    y0 = bob + sink
    # legs: two thick pistons, shifted apart by the stomp
    for lx, ph in ((30, step), (52, -step)):
        lift = max(0, ph)  # the stomping foot comes off the ground
        c.rect(lx, 70 + y0, 12, 20 - y0 - lift, V_STEEL)
        c.rect(lx, 70 + y0, 3, 20 - y0 - lift, V_STEEL_L)
        c.rect(lx - 3, 90 - lift, 18, 6, V_ARMOUR_D)
    # body: a barrel chest with a glowing core
    c.ellipse(46, 52 + y0, 26, 22, V_ARMOUR)
    c.ellipse(40, 46 + y0, 14, 10, V_ARMOUR_L)
    c.rect(24, 64 + y0, 44, 6, V_ARMOUR_D)
    c.circle(48, 56 + y0, 6, rgb("#ff8a2a") if eyes else rgb("#5a2a1a"))
    c.circle(48, 56 + y0, 3, rgb("#fff0a0") if eyes else rgb("#3a1a10"))
    # head with two horns
    c.rect(36, 18 + y0, 24, 16, V_ARMOUR_D)
    c.rect(38, 20 + y0, 20, 12, V_ARMOUR)
    c.poly([(36, 22 + y0), (28, 6 + y0), (32, 6 + y0), (40, 20 + y0)], V_HORN)
    c.poly([(60, 22 + y0), (66, 4 + y0), (70, 6 + y0), (62, 22 + y0)], V_HORN)
    eye = V_EYE if eyes else rgb("#3a3020")
    c.rect(48, 24 + y0, 4, 3, eye)
    c.rect(55, 24 + y0, 4, 3, eye)
    c.rect(46, 30 + y0, 12, 2, INK)
    # back arm
    c.thick_line(24, 46 + y0, 16, 66 + y0, 7, V_ARMOUR_D)
    c.circle(15, 68 + y0, 5, V_STEEL)
    # the cannon arm, forward at chest height
    ax = 60 - recoil
    c.ellipse(62, 44 + y0, 9, 8, V_ARMOUR_D)
    c.rect(ax, 40 + y0, 26, 10, V_STEEL)
    c.rect(ax, 40 + y0, 26, 2, V_STEEL_L)
    c.rect(ax + 22, 38 + y0, 6, 14, V_STEEL)
    c.rect(ax + 25, 42 + y0, 3, 6, INK)
    if cracks:
        rnd = random.Random(cracks)
        for _ in range(3 + 2 * cracks):
            x, y = 30 + rnd.randint(0, 30), 38 + rnd.randint(0, 26) + y0
            c.line(x, y, x + rnd.randint(-5, 5), y + rnd.randint(2, 6), INK)
    c.outline(INK)
    if flash:
        muzzle_flash(c, ax + 28, 45 + y0, flash)
    return c


def vorgan_fallen(frame=0):
    """The collapsed boss lying on the ground, still smoking."""
    c = vorgan_pose(eyes=False, cracks=3)
    r = c.rotated90(1 if frame < 0 else 3)
    out = Canvas(96, 96)
    bb = r.bbox()
    out.blit(r, (96 - (bb[2] - bb[0])) // 2 - bb[0], 96 - bb[3])
    return out


def vorgan_dying(k):
    if k == 0:
        return hit_flash(vorgan_pose(eyes=False, cracks=1), 0.5)
    if k == 1:
        return vorgan_pose(eyes=False, cracks=2, sink=6)
    if k == 2:
        c = vorgan_pose(eyes=False, cracks=3, sink=12)
        c.blit(explosion_frame(2, 48, 9), 36, 24)
        return c
    if k == 3:
        c = vorgan_fallen()
        c.blit(explosion_frame(3, 48, 9), 30, 40)
        return c
    return vorgan_fallen()


def build_vorgan():
    sh = Sheet("vorgan")
    sh.add("idle", [vorgan_pose(bob=b) for b in (0, 1, 2, 1)])
    sh.add("walk", [vorgan_pose(step=s) for s in (0, 3, 0, -3)])
    sh.add("attack", [vorgan_pose(recoil=4, flash=3), vorgan_pose(recoil=2, flash=2), vorgan_pose(recoil=1),
                      vorgan_pose()])
    sh.add("hit", [hit_flash(vorgan_pose()), red_flash(vorgan_pose(bob=1))])
    sh.add("die", [vorgan_dying(k) for k in range(5)])
    return sh


# --------------------------------------------------------------------------------------------
# The boss's shells and their blasts.
# --------------------------------------------------------------------------------------------

def shell(phase):
    c = Canvas(16, 16)
    c.circle(8, 8, 5, rgb("#ff6a1a"))
    c.circle(7, 7, 3, rgb("#ffd060"))
    c.set(6, 6, rgb("#ffffff"))
    for i in range(3):
        c.set(2 + i - phase, 8 + (i + phase) % 2, rgb("#ff9a3a", 160))
    c.outline(INK)
    return c


def build_vorgan_shot():
    sh = Sheet("vorgan_shot")
    sh.add("shell", [shell(p) for p in range(2)])
    sh.add("blast", [explosion_frame(k, 32, 17) for k in range(4)])
    return sh


# --------------------------------------------------------------------------------------------
# The wheel and its laser: a cannon head on a tall post (48x96), the valve wheel turned by each hit
# (40x40), its "shoot me" hint ring (48x48), and the beam (32x16, stretched along x).
# --------------------------------------------------------------------------------------------

K_BODY = rgb("#3c6a8a")
K_BODY_D = rgb("#20394c")
K_BRASS = rgb("#d8a838")
K_BRASS_D = rgb("#8a6418")
K_LENS = rgb("#40e0ff")


def laser_housing(glow=0, firing=False):
    """The cannon head on top of a tall post (48x96); the valve wheel is mounted low on the post."""
    c = Canvas(48, 96)
    c.rect(20, 36, 8, 56, K_BODY_D)
    c.rect(21, 36, 2, 56, shade(K_BODY, 1.2))
    c.rect(10, 90, 28, 6, K_BODY_D)
    c.rect(17, 72, 14, 10, K_BODY)  # the wheel's hub plate
    c.rect(6, 12, 34, 24, K_BODY)
    c.rect(6, 12, 34, 3, shade(K_BODY, 1.4))
    c.rect(38, 17, 8, 14, K_BODY_D)
    lens = K_LENS if firing else shade(K_LENS, 0.45 + 0.15 * glow)
    c.rect(44, 20, 4, 8, lens)
    for x in (10, 16, 22, 28):
        c.rect(x, 30, 3, 2, K_BODY_D)
    c.outline(INK)
    if firing:
        c.rect(42, 18, 6, 12, rgb("#c0f8ff", 200))
    return c


def valve_wheel():
    c = Canvas(40, 40)
    c.ring(20, 20, 17, 13, K_BRASS)
    c.ring(20, 20, 13, 12, K_BRASS_D)
    for k in range(4):
        if k % 2:
            c.rect(18, 4, 4, 32, K_BRASS_D)
        else:
            c.rect(4, 18, 32, 4, K_BRASS_D)
    c.circle(20, 20, 5, K_BRASS)
    c.circle(20, 20, 2, K_BRASS_D)
    c.rect(17, 3, 6, 4, rgb("#ff4040"))  # the mark shows how far it has been turned
    c.outline(INK)
    return c


def hint_ring(phase):
    c = Canvas(48, 48)
    for k in range(8):
        if (k + phase) % 2:
            continue
        a = k * math.pi / 4
        x, y = 24 + 20 * math.cos(a), 24 + 20 * math.sin(a)
        c.circle(x, y, 3, rgb("#fff060", 220))
    return c


def beam(phase):
    c = Canvas(32, 16)
    c.rect(0, 3, 32, 10, rgb("#40e0ff", 90))
    c.rect(0, 5, 32, 6, rgb("#80f0ff", 180))
    c.rect(0, 7, 32, 2, rgb("#ffffff"))
    for x in range(phase * 3, 32, 9):
        c.rect(x, 4, 3, 1, rgb("#ffffff", 160))
        c.rect(x + 4, 11, 2, 1, rgb("#ffffff", 160))
    return c


def build_koleso():
    sh = Sheet("koleso")
    sh.add("idle", [laser_housing(glow=g) for g in (0, 1, 2, 1)])
    sh.add("fire", [laser_housing(glow=2), laser_housing(firing=True), laser_housing(firing=True),
                    laser_housing(glow=2)])
    sh.add("wheel", [valve_wheel()])
    sh.add("hint", [hint_ring(p) for p in range(2)])
    sh.add("beam", [beam(p) for p in range(3)])
    return sh


# --------------------------------------------------------------------------------------------
# Tovel: a small bearded man in green in an iron cage (48x64); freed, he waves.
# --------------------------------------------------------------------------------------------

T_SKIN = rgb("#f0c090")
T_COAT = rgb("#3a9a4a")
T_BEARD = rgb("#d8d8d0")
T_IRON = rgb("#5a5a66")


def tovel_man(c, x, y, arms_up=False, hop=0):
    y -= hop
    c.rect(x - 4, y + 20, 3, 8, rgb("#3a3a5a"))
    c.rect(x + 1, y + 20, 3, 8, rgb("#3a3a5a"))
    c.rect(x - 6, y + 8, 12, 13, T_COAT)
    c.circle(x, y + 3, 5, T_SKIN)
    c.rect(x - 5, y - 3, 10, 3, rgb("#7a4a2a"))
    c.poly([(x - 4, y + 5), (x + 4, y + 5), (x, y + 12)], T_BEARD)
    c.set(x - 2, y + 2, INK)
    c.set(x + 2, y + 2, INK)
    if arms_up:
        c.thick_line(x - 6, y + 10, x - 11, y + 1, 2, T_COAT)
        c.thick_line(x + 6, y + 10, x + 11, y + 1, 2, T_COAT)
    else:
        c.thick_line(x - 6, y + 10, x - 9, y + 18, 2, T_COAT)
        c.thick_line(x + 6, y + 10, x + 9, y + 18, 2, T_COAT)


def cage(c, door):
    c.rect(6, 6, 36, 4, T_IRON)
    c.rect(4, 58, 40, 6, T_IRON)
    c.rect(22, 0, 4, 6, T_IRON)
    for x in range(8, 42, 6):
        if door and x > 26:
            continue
        c.rect(x, 10, 2, 48, T_IRON)
    if door:
        for k in range(3):  # the door swung open to the right
            c.rect(42 + k, 12 + k * 16, 4, 2, T_IRON)


def tovel_pose(free=0, shake=0, arms_up=False, hop=0):
    c = Canvas(48, 64)
    if free < 2:
        tovel_man(c, 24 + shake, 30, arms_up=arms_up)
        cage(c, door=free == 1)
    else:
        cage(c, door=True)
        tovel_man(c, 24, 30, arms_up=arms_up, hop=hop)
    c.outline(INK)
    return c


def build_tovel():
    sh = Sheet("tovel")
    sh.add("caged", [tovel_pose(shake=-1), tovel_pose(shake=1)])
    sh.add("free", [tovel_pose(free=1), tovel_pose(free=2, hop=4), tovel_pose(free=2, hop=8, arms_up=True),
                    tovel_pose(free=2, hop=2, arms_up=True)])
    sh.add("cheer", [tovel_pose(free=2, arms_up=True), tovel_pose(free=2, hop=3, arms_up=True)])
    return sh


# --------------------------------------------------------------------------------------------
# The fallen boss of the way home (96x96): lying and smoking, crumbling to glittering dust when the
# hero comes to him.
# --------------------------------------------------------------------------------------------

def smoke(c, phase):
    rnd = random.Random(40 + phase)
    for i in range(4):
        c.circle(40 + rnd.randint(-8, 16), 60 - i * 8 - phase * 2, 3 + i % 2, rgb("#8a868c", 170 - i * 30))


def fallen(phase=0, fade=0.0):
    c = vorgan_fallen()
    smoke(c, phase)
    if fade:
        c = c.tinted(rgb("#fff8c0"), fade).faded(1 - fade * 0.8)
        rnd = random.Random(50 + int(fade * 10))
        for _ in range(int(30 * fade)):
            c.set(rnd.randint(10, 86), rnd.randint(40, 95), rgb("#fff0a0"))
    return c


def build_vorgan_dead():
    sh = Sheet("vorgan_dead")
    sh.add("lying", [fallen(p) for p in range(3)])
    sh.add("take", [fallen(0, f) for f in (0.25, 0.5, 0.75, 1.0)])
    sh.add("after", [fallen(1, 0.1), fallen(2, 0.05)])
    return sh
