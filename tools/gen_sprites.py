#!/usr/bin/env python3
"""Draws every sprite sheet of the game and writes the hero's, the aeroplane's and the bullet's
animation controllers. Run from the repository root:  python3 tools/gen_sprites.py

Output: content/sprites/<sheet>.png + <sheet>.sprite.json, content/resources/*.controller.json.
All drawing is procedural and seeded, so a run always reproduces the committed files exactly.
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import Canvas, Sheet, TileGrid, line_points, mix, read_png, rgb, shade, write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "content", "sprites")
RESOURCES = os.path.join(ROOT, "content", "resources")

INK = rgb("#1a1020")  # shared outline colour: one dark line around everything keeps shapes readable
WHITE = rgb("#ffffff")
FLASH_HOT = rgb("#fffbd0")
FLASH_MID = rgb("#ffd23c")
FLASH_OUT = rgb("#ff7a1c")


def muzzle_flash(c, x, y, size):
    """A star-shaped flash whose left edge sits at the muzzle (x, y)."""
    if size <= 0:
        return
    if size >= 3:  # the big flash of the aeroplane's gun: the size-2 star at double scale
        tmp = Canvas(12, 12)
        muzzle_flash(tmp, 0, 5, 2)
        c.blit(tmp.scaled(2), x, y - 11)
        return
    if size == 1:
        c.rect(x, y - 1, 3, 3, FLASH_MID)
        c.set(x + 3, y, FLASH_OUT)
        c.set(x + 1, y, FLASH_HOT)
        return
    star = [(x, y - 1), (x + 3, y - 4), (x + 4, y - 1), (x + 8, y), (x + 4, y + 2), (x + 3, y + 5), (x, y + 2)]
    c.poly(star, FLASH_OUT)
    c.poly([(x, y - 1), (x + 3, y - 2), (x + 6, y), (x + 3, y + 2), (x, y + 2)], FLASH_MID)
    c.rect(x, y, 3, 1, FLASH_HOT)
    c.set(x + 3, y, FLASH_HOT)


def hit_flash(c, t=0.55):
    return c.tinted(WHITE, t)


def red_flash(c, t=0.45):
    return c.tinted(rgb("#ff3030"), t)


# --------------------------------------------------------------------------------------------
# Hero: Bramko, a boy in a red cap and blue overalls with a pistol. Faces right; 32x32 frames.
# --------------------------------------------------------------------------------------------

H_SKIN = rgb("#f6c7a0")
H_SKIN_D = rgb("#d69266")
H_CAP = rgb("#e0342f")
H_CAP_D = rgb("#9e1f22")
H_CAP_L = rgb("#ff7a66")
H_HAIR = rgb("#6b3a1f")
H_SHIRT = rgb("#4fc45e")
H_SHIRT_D = rgb("#2e8a3e")
H_OVER = rgb("#2f62d6")
H_OVER_D = rgb("#1d3c90")
H_OVER_L = rgb("#6a96f0")
H_SHOE = rgb("#5a3420")
H_SHOE_L = rgb("#8a5a38")
GUN = rgb("#3b4050")
GUN_L = rgb("#8a92a4")


def hero_gun(c, hx, hy, flash):
    """Pistol held at hand (hx, hy), barrel to the right."""
    c.rect(hx, hy - 1, 6, 2, GUN)
    c.rect(hx + 1, hy - 1, 4, 1, GUN_L)
    c.rect(hx, hy + 1, 2, 2, GUN)
    muzzle_flash(c, hx + 6, hy - 1, flash)


def hero_pose(bob=0, feet=((14, 28), (18, 28)), hands=((13, 23), (19, 22)), gun="hold", flash=0,
              eyes="open", head=(0, 0), mouth="smile", lean=0, tuck=False):
    """One hero frame. feet/hands are (back, front) points in frame pixels; bob lifts the upper
    body; head offsets the head from the neck; lean shifts the shoulders forward."""
    c = Canvas(32, 32)
    hip_y = 24 + bob
    sh_y = 18 + bob
    (bfx, bfy), (ffx, ffy) = feet
    (bhx, bhy), (fhx, fhy) = hands

    # back arm and back leg, darker so the depth reads
    c.thick_line(14 + lean, sh_y, bhx, bhy, 2, H_SHIRT_D)
    c.rect(bhx, bhy, 2, 2, H_SKIN_D)
    c.thick_line(14, hip_y, bfx, bfy, 3, H_OVER_D)
    c.rect(bfx - 1, bfy + 1, 5, 2, shade(H_SHOE, 0.8))

    # torso: shirt, bib overalls with straps and buttons
    tx = 12 + lean
    c.rect(tx, 17 + bob, 8, 4, H_SHIRT)
    c.rect(tx, 17 + bob, 1, 4, H_SHIRT_D)
    c.rect(12, 21 + bob, 8, 4, H_OVER)
    c.rect(tx + 1, 19 + bob, 6, 2, H_OVER)
    c.rect(tx + 1, 17 + bob, 1, 2, H_OVER)
    c.rect(tx + 6, 17 + bob, 1, 2, H_OVER)
    c.set(tx + 1, 19 + bob, rgb("#ffd23c"))
    c.set(tx + 6, 19 + bob, rgb("#ffd23c"))
    c.rect(12, 21 + bob, 1, 4, H_OVER_D)
    c.rect(tx + 3, 21 + bob, 2, 1, H_OVER_L)

    # front leg
    c.thick_line(18, hip_y, ffx, ffy, 3, H_OVER)
    c.rect(ffx - 1, ffy + 1, 5, 2, H_SHOE)
    c.rect(ffx + 1, ffy + 1, 2, 1, H_SHOE_L)

    # head with cap (brim forward), ear, eye, nose
    hx = 16 + head[0] + lean
    hy = 12 + bob + head[1]
    if tuck:
        hy += 1
    c.ellipse(hx, hy, 5, 5, H_SKIN)
    c.rect(hx - 5, hy - 1, 3, 4, H_HAIR)
    c.rect(hx - 2, hy + 1, 1, 2, H_SKIN_D)  # ear
    c.ellipse(hx - 0.5, hy - 2, 6, 4, H_CAP, ymax=hy - 2)
    c.rect(hx - 6, hy - 2, 8, 1, H_CAP_D)
    c.rect(hx + 1, hy - 2, 7, 2, H_CAP_D)
    c.rect(hx + 2, hy - 2, 5, 1, H_CAP)
    c.rect(hx - 3, hy - 5, 3, 1, H_CAP_L)
    c.rect(hx - 4, hy - 4, 1, 1, H_CAP_L)
    c.rect(hx - 1, hy - 4, 2, 2, rgb("#ffd23c"))  # cap badge
    c.set(hx + 5, hy + 1, H_SKIN)  # nose
    c.set(hx + 6, hy + 1, H_SKIN)
    ex, ey = hx + 2, hy
    if eyes == "open":
        c.rect(ex - 1, ey, 1, 2, WHITE)
        c.rect(ex, ey, 1, 2, INK)
    elif eyes == "closed":
        c.rect(ex - 1, ey + 1, 2, 1, INK)
    elif eyes == "pain":
        c.set(ex - 1, ey, INK)
        c.set(ex, ey + 1, INK)
        c.set(ex - 1, ey + 2, INK)
    elif eyes == "x":
        c.set(ex - 1, ey, INK)
        c.set(ex + 1, ey, INK)
        c.set(ex, ey + 1, INK)
        c.set(ex - 1, ey + 2, INK)
        c.set(ex + 1, ey + 2, INK)
    if mouth == "smile":
        c.rect(hx + 2, hy + 3, 2, 1, H_SKIN_D)
        c.set(hx + 1, hy + 2, H_SKIN_D)
    elif mouth == "open":
        c.rect(hx + 2, hy + 3, 2, 2, INK)
    elif mouth == "grit":
        c.rect(hx + 1, hy + 3, 3, 1, INK)

    # front arm with the pistol
    c.thick_line(18 + lean, sh_y, fhx, fhy, 2, H_SHIRT)
    c.rect(fhx, fhy, 2, 2, H_SKIN)
    if gun:
        hero_gun(c, fhx + 1, fhy, flash)
    c.outline(INK)
    return c


def hero_frames():
    S = {}
    S["idle"] = [
        hero_pose(),
        hero_pose(bob=1, hands=((13, 24), (19, 23))),
        hero_pose(bob=1, hands=((13, 24), (19, 23)), eyes="closed"),
        hero_pose(),
    ]
    # 4-beat run: contact, pass, contact (other leg), pass; arms swing against the legs
    run_feet = [((9, 27), (21, 28)), ((13, 26), (17, 28)), ((20, 28), (11, 27)), ((17, 28), (14, 26))]
    run_hands = [((17, 21), (15, 23)), ((15, 22), (18, 22)), ((11, 22), (21, 21)), ((13, 22), (19, 22))]
    run_bob = [0, -1, 0, -1]
    S["run"] = [hero_pose(bob=run_bob[i], feet=run_feet[i], hands=run_hands[i], lean=1) for i in range(4)]
    aim = (21, 19)
    S["fire"] = [
        hero_pose(hands=((13, 23), (20, 19)), flash=2, mouth="grit"),
        hero_pose(hands=((13, 23), aim), flash=1, mouth="grit"),
        hero_pose(hands=((13, 23), aim), flash=0, mouth="grit"),
    ]
    S["run_fire"] = [
        hero_pose(bob=run_bob[i], feet=run_feet[i], hands=(run_hands[i][0], (aim[0], aim[1] + run_bob[i])),
                  flash=(2 if i % 2 == 0 else 0), lean=1, mouth="grit")
        for i in range(4)
    ]
    jump_feet = ((12, 25), (19, 24))
    S["jump"] = [
        hero_pose(bob=1, feet=((13, 28), (18, 28)), hands=((12, 22), (19, 22)), mouth="open"),
        hero_pose(bob=-1, feet=jump_feet, hands=((11, 14), (20, 15)), mouth="open"),
    ]
    S["jump_fire"] = [
        hero_pose(bob=-1, feet=jump_feet, hands=((11, 14), (aim[0], aim[1] - 1)), flash=2, mouth="grit"),
        hero_pose(bob=-1, feet=jump_feet, hands=((11, 14), (aim[0], aim[1] - 1)), flash=0, mouth="grit"),
    ]
    S["fall"] = [
        hero_pose(feet=((13, 28), (19, 27)), hands=((10, 15), (21, 14)), mouth="open"),
        hero_pose(feet=((12, 27), (18, 28)), hands=((11, 14), (21, 15)), mouth="open"),
    ]
    # double jump: a tucked somersault, the same ball turned a quarter per frame
    ball = hero_pose(bob=2, feet=((14, 26), (19, 25)), hands=((15, 21), (20, 20)), gun=None, tuck=True,
                     eyes="closed", mouth="grit")
    S["double_jump"] = [ball.rotated90(k).drop_to_bottom(29) for k in range(4)]
    # head-butt: wind up, ram with the head forward, recover
    S["attack"] = [
        hero_pose(feet=((12, 28), (18, 28)), hands=((11, 22), (16, 23)), head=(-2, 1), gun=None, mouth="grit"),
        speed_lines(hero_pose(feet=((10, 28), (20, 28)), hands=((10, 22), (15, 23)), head=(3, 3), lean=2,
                              gun=None, eyes="closed", mouth="grit")),
        hero_pose(feet=((11, 28), (19, 28)), hands=((12, 22), (17, 23)), head=(2, 2), lean=1, gun=None, mouth="grit"),
    ]
    hurt = hero_pose(feet=((12, 28), (16, 28)), hands=((9, 17), (18, 17)), head=(-2, 0), lean=-1, gun="hold",
                     eyes="pain", mouth="open")
    S["hit"] = [red_flash(hurt, 0.5), hurt, hit_flash(hurt, 0.6)]
    kneel = hero_pose(bob=3, feet=((12, 28), (19, 28)), hands=((11, 25), (19, 25)), head=(1, 1), gun=None,
                      eyes="pain", mouth="open")
    lying = hero_pose(feet=((14, 28), (18, 28)), hands=((12, 24), (20, 24)), gun=None, eyes="x", mouth="open")
    lying = lying.rotated90(3).drop_to_bottom()
    S["die"] = [hurt, kneel, lying.shifted(0, -2).drop_to_bottom(29), lying, lying.faded(0.6)]
    return S


def speed_lines(c, color=None):
    color = color or rgb("#ffffff", 200)
    for y, x0, n in ((12, 1, 5), (16, 0, 6), (20, 2, 4)):
        for x in range(x0, x0 + n):
            if c.get(x, y) is None:
                c.set(x, y, color)
    return c


def build_hero():
    S = hero_frames()
    sh = Sheet("bramko")
    for st in ("idle", "run", "jump", "fall", "double_jump", "fire", "run_fire", "jump_fire", "attack", "hit",
               "die"):
        sh.add(st, S[st])
    return sh


# --------------------------------------------------------------------------------------------
# Bramko_AirPlane: a cream monoplane with a red nose, Bramko in the cockpit. 96x64 frames at 16
# pixels per unit (6 x 4 units): the flying scene scales the hero to 0.5, which makes it 3 x 2 world
# units, the size of its box there, at the same on-screen pixel size as everything else.
# --------------------------------------------------------------------------------------------

P_BODY = rgb("#f3e6c4")
P_BODY_D = rgb("#c9b58a")
P_BODY_L = rgb("#fffbea")
P_RED = rgb("#d9352c")
P_RED_D = rgb("#93201d")
P_WING = rgb("#e8d3a0")
P_WING_D = rgb("#b89c62")
P_GLASS = rgb("#9ad8f0", 200)
P_PROP = rgb("#5a4030")
P_METAL = rgb("#6d7686")
SCARF = rgb("#ffd23c")


def plane_pose(prop=0, scarf=0, flash=0, smoke=0, dead=False):
    c = Canvas(96, 64)
    cy = 34
    # scarf streaming back from the pilot, flapping with `scarf`
    wave = [0, 1, 0, -1][scarf % 4]
    for i in range(14):
        y = 19 + (i // 4) + (wave if (i // 3) % 2 else -wave) * (1 if i > 4 else 0)
        c.rect(46 - i, y, 1, 2, SCARF if i % 5 else shade(SCARF, 0.8))
    # tail fin and stabiliser
    c.poly([(10, 16), (18, 16), (30, 30), (12, 32)], P_RED)
    c.poly([(12, 17), (16, 17), (20, 24), (13, 24)], P_RED_D)
    c.poly([(8, 33), (28, 31), (30, 36), (10, 37)], P_WING_D)
    # fuselage
    c.poly([(12, 30), (40, 25), (76, 25), (84, 30), (84, 40), (74, 44), (40, 44), (12, 36)], P_BODY)
    c.poly([(12, 35), (40, 40), (76, 41), (84, 39), (84, 40), (74, 44), (40, 44), (12, 36)], P_BODY_D)
    c.rect(40, 27, 34, 1, P_BODY_L)
    c.rect(30, 33, 44, 2, P_RED)  # racing stripe
    c.rect(62, 30, 3, 10, P_BODY_D)  # panel line
    # nose cone and engine ring
    c.poly([(76, 25), (84, 28), (88, 31), (88, 39), (84, 42), (76, 44)], P_RED)
    c.rect(77, 26, 2, 18, P_RED_D)
    c.rect(86, 33, 4, 4, P_METAL)
    # cockpit: Bramko's head with cap and goggles behind the windscreen
    hx, hy = 51, 19
    c.ellipse(hx, hy, 5, 5, H_SKIN)
    c.ellipse(hx - 0.5, hy - 2, 6, 4, H_CAP, ymax=hy - 2)
    c.rect(hx + 1, hy - 2, 7, 2, H_CAP_D)
    c.rect(hx - 6, hy - 2, 8, 1, H_CAP_D)
    c.rect(hx - 3, hy - 5, 3, 1, H_CAP_L)
    c.rect(hx - 5, hy - 1, 3, 4, H_HAIR)
    c.rect(hx, hy, 5, 3, rgb("#4a3828"))  # goggles strap and lens
    c.rect(hx + 2, hy, 3, 2, rgb("#7fe0ff") if not dead else INK)
    c.rect(hx + 2, hy + 3, 2, 1, INK if dead else H_SKIN_D)
    c.rect(hx - 4, hy + 5, 10, 3, H_SHIRT)
    c.poly([(58, 16), (62, 25), (56, 25)], P_GLASS)
    c.rect(40, 24, 22, 2, P_BODY_D)  # cockpit rim
    # main wing, seen slightly from below, and the under-wing gun
    c.poly([(34, 38), (64, 38), (70, 46), (30, 47)], P_WING)
    c.poly([(30, 45), (70, 44), (70, 46), (30, 47)], P_WING_D)
    c.rect(40, 41, 4, 4, P_RED)  # roundel
    c.rect(41, 42, 2, 2, P_BODY_L)
    c.rect(60, 46, 18, 2, P_METAL)
    c.rect(60, 46, 18, 1, GUN_L)
    # wheels
    c.line(44, 44, 42, 52, P_METAL)
    c.line(60, 44, 62, 52, P_METAL)
    c.circle(42, 53, 3, INK)
    c.circle(62, 53, 3, INK)
    c.circle(42, 53, 1, P_METAL)
    c.circle(62, 53, 1, P_METAL)
    # propeller: full blade, foreshortened, blur disc, foreshortened
    px = 90
    if prop % 4 == 0:
        c.rect(px, 19, 2, 32, P_PROP)
        c.rect(px, 19, 2, 3, P_RED)
        c.rect(px, 48, 2, 3, P_RED)
    elif prop % 4 in (1, 3):
        c.rect(px, 25, 2, 20, P_PROP)
    else:
        c.rect(px - 1, 20, 4, 30, rgb("#8a7a6a", 110))
    c.rect(px - 1, 33, 3, 4, P_METAL)
    muzzle_flash(c, 78, 46, flash)
    c.outline(INK)
    if smoke:
        rnd = random.Random(smoke)
        for i in range(6 + smoke * 2):
            r = rnd.randint(2, 4)
            x = 70 - i * 7 + rnd.randint(-2, 2)
            y = 28 - i + rnd.randint(-2, 2)
            col = rgb("#5a5a60", 220) if i % 2 else rgb("#8a8a90", 200)
            c.circle(x, y, r, col)
        c.circle(80, 32, 3, FLASH_OUT)
        c.circle(80, 32, 1, FLASH_MID)
    return c


def build_airplane():
    sh = Sheet("bramko_airplane", pixels_per_unit=16)
    fly = [plane_pose(prop=i, scarf=i) for i in range(4)]
    sh.add("fly", fly)
    sh.add("up", [plane_pose(prop=i, scarf=i).shear_cols(-0.18, 48) for i in range(0, 4, 2)])
    sh.add("down", [plane_pose(prop=i, scarf=i).shear_cols(0.18, 48) for i in range(0, 4, 2)])
    sh.add("fire", [plane_pose(prop=0, scarf=0, flash=3), plane_pose(prop=1, scarf=1, flash=2),
                    plane_pose(prop=2, scarf=2, flash=0)])
    base = plane_pose(prop=1, scarf=1)
    sh.add("hit", [red_flash(base, 0.5), plane_pose(prop=2, scarf=2), hit_flash(plane_pose(prop=3, scarf=3), 0.6)])
    sh.add("die", [plane_pose(prop=i, scarf=i, smoke=i + 1, dead=True).rotated(6 + i * 5, 48, 34)
                   for i in range(4)])
    return sh


# --------------------------------------------------------------------------------------------
# Bullets: hero shot (spinning), enemy ball, aimed bolt, missile and laser segment. 16x16 frames.
# --------------------------------------------------------------------------------------------

def build_bullets():
    sh = Sheet("bullets")
    hero = []
    for i in range(4):
        c = Canvas(16, 16)
        c.ellipse(7.5, 7.5, 5, 3.5, rgb("#ff8a1c"))
        c.ellipse(8, 7.5, 3.5, 2.5, FLASH_MID)
        c.ellipse(9, 7.5, 1.5, 1, FLASH_HOT)
        c.rect(1, 7, 2, 2, rgb("#ff8a1c", 150))
        # a four-point glint turning an eighth per frame reads as a spinning slug
        if i % 2 == 0:
            pts = [(8, 3), (8, 12), (4, 7), (12, 7)] if i == 0 else [(8, 4), (8, 11), (5, 7), (11, 7)]
            c.line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], FLASH_HOT)
            c.line(pts[2][0], pts[2][1], pts[3][0], pts[3][1], FLASH_HOT)
        else:
            d = 3 if i == 1 else 2
            c.line(8 - d, 7 - d, 8 + d, 7 + d, FLASH_HOT)
            c.line(8 - d, 7 + d, 8 + d, 7 - d, FLASH_HOT)
        c.outline(rgb("#8a2a08"))
        hero.append(c)
    sh.add("hero", hero)
    enemy = []
    for i in range(2):
        c = Canvas(16, 16)
        r = 4 if i == 0 else 3.5
        c.circle(7.5, 7.5, r, rgb("#e02a3a"))
        c.circle(6.5, 6.5, r - 2, rgb("#ff7a80"))
        c.rect(5, 5, 2, 1, WHITE)
        c.outline(rgb("#4a0812"))
        enemy.append(c)
    sh.add("enemy", enemy)
    aimed = []
    for i in range(2):
        c = Canvas(16, 16)
        c.poly([(1, 6), (10, 5), (15, 7.5), (10, 10), (1, 9)], rgb("#b040e0"))
        c.poly([(4, 7), (11, 6.5), (14, 7.5), (11, 8.5), (4, 8)], rgb("#f0a0ff"))
        if i == 1:
            c.rect(0, 7, 3, 1, rgb("#f0a0ff", 160))
        c.outline(rgb("#300848"))
        aimed.append(c)
    sh.add("aimed", aimed)
    missile = []
    for i in range(2):
        c = Canvas(16, 16)
        c.rect(4, 6, 8, 4, rgb("#c8ccd4"))
        c.rect(4, 6, 8, 1, WHITE)
        c.poly([(12, 6), (15, 8), (12, 10)], rgb("#d9352c"))
        c.poly([(4, 6), (2, 3), (6, 6)], rgb("#6d7686"))
        c.poly([(4, 10), (2, 13), (6, 10)], rgb("#6d7686"))
        c.outline(INK)
        fl = 3 if i == 0 else 2
        c.rect(4 - fl, 7, fl, 2, FLASH_MID)
        c.set(3, 7, FLASH_HOT)
        missile.append(c)
    sh.add("missile", missile)
    laser = []
    for i in range(2):
        c = Canvas(16, 8)
        c.rect(0, 1, 16, 6, rgb("#ff2a2a", 150 if i else 190))
        c.rect(0, 2, 16, 4, rgb("#ff6a5a"))
        c.rect(0, 3 + i, 16, 1, rgb("#fff0f0"))
        laser.append(c)
    sh.add("laser", laser)
    return sh


# --------------------------------------------------------------------------------------------
# Effects: explosion, smoke puff, hit spark, pickup sparkle.
# --------------------------------------------------------------------------------------------

def explosion_frame(i, size=48, seed=7):
    c = Canvas(size, size)
    rnd = random.Random(seed * 10 + i)
    m = size / 2
    k = size / 48.0
    radii = [5, 10, 13, 15, 16, 17]
    r = radii[i] * k
    if i < 4:
        c.circle(m, m, r, FLASH_OUT)
        c.circle(m, m, r * 0.75, FLASH_MID)
        c.circle(m, m, r * (0.45 if i < 3 else 0.2), FLASH_HOT)
        for _ in range(6):
            a = rnd.uniform(0, math.tau)
            d = r * rnd.uniform(0.6, 1.0)
            c.circle(m + math.cos(a) * d, m + math.sin(a) * d, r * 0.35, FLASH_OUT if i < 2 else rgb("#c84a1c"))
    if i >= 2:
        n = 8
        for j in range(n):
            a = j * math.tau / n + rnd.uniform(-0.2, 0.2)
            d = r * (0.6 + 0.08 * (i - 2))
            cc = rgb("#4a4448", 230) if j % 2 else rgb("#6e666a", 220)
            c.circle(m + math.cos(a) * d, m + math.sin(a) * d, 6 * k * (1.2 if i > 3 else 1), cc)
        if i >= 4:
            c.circle(m, m, r * 0.5, rgb("#5a5256", 200))
    if i == 5:
        c = c.faded(0.5)
    return c


def build_fx():
    sh = Sheet("fx")
    sh.add("explosion", [explosion_frame(i) for i in range(6)])
    smoke = []
    for i in range(4):
        c = Canvas(16, 16)
        r = 3 + i
        col = rgb("#8a8490", 230 - i * 45)
        c.circle(7.5, 8.5 - i, r, col)
        c.circle(5.5, 7.5 - i, r * 0.6, rgb("#b0aab4", 230 - i * 45))
        smoke.append(c)
    sh.add("smoke", smoke)
    spark = []
    for i in range(3):
        c = Canvas(16, 16)
        d = [3, 6, 7][i]
        col = FLASH_HOT if i < 2 else FLASH_MID
        for a in range(8):
            ang = a * math.tau / 8
            x1 = 7.5 + math.cos(ang) * d
            y1 = 7.5 + math.sin(ang) * d
            x0 = 7.5 + math.cos(ang) * (d * 0.4 if i else 0)
            y0 = 7.5 + math.sin(ang) * (d * 0.4 if i else 0)
            c.line(x0, y0, x1, y1, col)
        if i == 0:
            c.circle(7.5, 7.5, 2, WHITE)
        spark.append(c)
    sh.add("spark", spark)
    sparkle = []
    for i in range(4):
        c = Canvas(16, 16)
        L = [2, 5, 7, 4][i]
        col = [FLASH_HOT, WHITE, FLASH_MID, rgb("#fff6b0", 150)][i]
        c.line(8, 8 - L, 8, 8 + L, col)
        c.line(8 - L, 8, 8 + L, 8, col)
        if i in (1, 2):
            c.rect(7, 7, 3, 3, WHITE)
        sparkle.append(c)
    sh.add("sparkle", sparkle)
    return sh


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
    lying = _lay_down(fireman_pose(ox, eyes="x"))
    sh.add("die", [hurt, _kneel(fireman_pose(ox, eyes="x")), lying, lying.faded(0.7)])
    return sh


def _kneel(c, knee_row=22, drop=4):
    """Crumpling frame: the legs shortened by `drop` rows, the upper body sunk onto them."""
    r = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            col = c.get(x, y)
            if col is None:
                continue
            if y < knee_row:
                r.set(x, y + drop, col)
            elif y >= knee_row + drop and r.get(x, y) is None:
                r.set(x, y, col)
    return r.drop_to_bottom()


def _lay_down(c):
    """The figure turned onto its back, lying on the frame's bottom row, centred."""
    sq = Canvas(max(c.w, c.h), max(c.w, c.h))
    sq.blit(c, (sq.w - c.w) // 2, (sq.h - c.h) // 2)
    rot = sq.rotated90(3)
    bb = rot.bbox()
    out = Canvas(c.w, c.h)
    out.blit(rot, (c.w - (bb[2] - bb[0])) // 2 - bb[0], c.h - bb[3])
    return out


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
    lying = _lay_down(dead)
    sh.add("die", [hurt, _kneel(dead), lying, lying.faded(0.7)])
    return sh


# --------------------------------------------------------------------------------------------
# Dog: an orange-brown mutt with a red collar, 48x32, facing right.
# --------------------------------------------------------------------------------------------

DOG = rgb("#c9803c")
DOG_D = rgb("#8a5020")
DOG_L = rgb("#f0c890")


def dog_pose(legs=((0, 0), (0, 0), (0, 0), (0, 0)), bob=0, jaw=0, head=(0, 0), tail=0, eyes="open", body_dx=0):
    """legs: (dx, lift) of back-far, back-near, front-far, front-near feet."""
    c = Canvas(48, 32)
    bx = 21 + body_dx
    by = 18 + bob
    # tail
    tx = bx - 10
    c.thick_line(tx, by - 1, tx - 5, by - 6 + tail, 2, DOG_D)
    c.set(tx - 6, by - 7 + tail, DOG_L)
    hips = [(bx - 7, by + 3), (bx - 5, by + 3), (bx + 5, by + 3), (bx + 7, by + 3)]
    for i in (0, 2):
        (hx, hy), (dx, lift) = hips[i], legs[i]
        c.thick_line(hx, hy, hx + dx, 28 - lift, 3, DOG_D)
        c.rect(hx + dx - 1, 28 - lift, 4, 2, shade(DOG_D, 0.8))
    c.ellipse(bx, by, 11, 5.5, DOG)
    c.ellipse(bx + 1, by + 3, 8, 2.5, DOG_L)
    c.ellipse(bx - 5, by - 2, 3, 2, DOG_D)  # patch
    for i in (1, 3):
        (hx, hy), (dx, lift) = hips[i], legs[i]
        c.thick_line(hx, hy, hx + dx, 28 - lift, 3, DOG)
        c.rect(hx + dx - 1, 28 - lift, 4, 2, DOG_L)
    # head
    hx, hy = bx + 13 + head[0], by - 5 + head[1]
    c.rect(bx + 8, by - 4, 4, 6, DOG)  # neck
    c.rect(bx + 9, by - 3, 2, 6, rgb("#d9352c"))  # collar
    c.set(bx + 10, by + 3, rgb("#ffd23c"))
    c.ellipse(hx, hy, 4.5, 4, DOG)
    c.rect(hx + 2, hy + 0 - jaw // 2, 6, 3, DOG_L)  # snout
    c.rect(hx + 7, hy - jaw // 2, 2, 2, INK)  # nose
    if jaw:
        c.rect(hx + 2, hy + 3, 6, 1 + jaw, rgb("#7a1c28"))
        c.rect(hx + 3, hy + 3, 1, 1, WHITE)
        c.rect(hx + 6, hy + 3, 1, 1, WHITE)
        c.rect(hx + 2, hy + 3 + jaw, 6, 2, DOG_L)
    c.poly([(hx - 4, hy - 3), (hx - 1, hy - 4), (hx - 2, hy + 3), (hx - 5, hy + 2)], DOG_D)  # ear
    if eyes == "open":
        c.rect(hx + 1, hy - 2, 1, 2, INK)
    elif eyes == "angry":
        c.rect(hx + 1, hy - 1, 1, 1, INK)
        c.line(hx, hy - 3, hx + 2, hy - 2, INK)
    elif eyes == "x":
        c.set(hx, hy - 3, INK)
        c.set(hx + 2, hy - 3, INK)
        c.set(hx + 1, hy - 2, INK)
        c.set(hx, hy - 1, INK)
        c.set(hx + 2, hy - 1, INK)
    c.outline(INK)
    return c


def build_dog():
    sh = Sheet("dog")
    sh.add("idle", [dog_pose(tail=0), dog_pose(tail=3, bob=1)])
    gallop = [
        ((-3, 0), (-1, 1), (3, 1), (5, 0)),
        ((-1, 2), (1, 1), (1, 2), (2, 1)),
        ((2, 1), (4, 0), (-2, 0), (-1, 1)),
        ((0, 1), (2, 2), (0, 1), (1, 2)),
    ]
    sh.add("walk", [dog_pose(legs=gallop[i], bob=[0, -1, 0, -1][i], tail=[0, 2, 4, 2][i]) for i in range(4)])
    sh.add("attack", [
        dog_pose(legs=((-2, 0), (0, 0), (-1, 0), (0, 0)), bob=1, head=(-2, 2), eyes="angry"),
        dog_pose(legs=((-4, 0), (-2, 0), (4, 2), (6, 1)), bob=-1, head=(2, 0), jaw=2, eyes="angry", body_dx=2),
        dog_pose(legs=((-3, 0), (-1, 0), (3, 0), (5, 0)), head=(1, 1), jaw=0, eyes="angry", body_dx=1),
    ])
    hurt = dog_pose(head=(-1, -1), eyes="x", tail=5)
    sh.add("hit", [red_flash(hurt), hurt])
    flat = dog_pose(legs=((0, 3), (0, 3), (0, 3), (0, 3)), eyes="x")
    sh.add("die", [hurt, flat.flipped_v().drop_to_bottom(), flat.flipped_v().drop_to_bottom().faded(0.7)])
    return sh


# --------------------------------------------------------------------------------------------
# Fish: a teal fish on two orange legs with a little gun under its fin, 32x32.
# --------------------------------------------------------------------------------------------

FISH = rgb("#2aa8b0")
FISH_D = rgb("#18707a")
FISH_L = rgb("#c8f4ea")
FISH_FIN = rgb("#ff9a3c")


def fish_pose(feet=((12, 28), (18, 28)), bob=0, mouth=0, tail=0, gun=True, flash=0, eyes="open", tilt=0):
    c = Canvas(32, 32)
    cx, cy = 15, 16 + bob
    for fx_, fy_ in feet:
        c.thick_line(fx_ + 1, cy + 5, fx_, fy_, 2, FISH_FIN)
        c.rect(fx_ - 1, fy_ + 1, 4, 1, FISH_FIN)
        c.rect(fx_ - 2, fy_ + 2, 5, 1, shade(FISH_FIN, 0.8))
    c.poly([(cx - 8, cy), (cx - 14, cy - 6 + tail), (cx - 13, cy + 7 + tail)], FISH_FIN)  # tail
    c.poly([(cx - 4, cy - 6), (cx + 1, cy - 11), (cx + 4, cy - 6)], FISH_FIN)  # dorsal fin
    c.ellipse(cx, cy, 9, 7, FISH)
    c.ellipse(cx + 1, cy + 3, 7, 3.5, FISH_L)
    for sx in (cx - 5, cx - 2):
        c.line(sx, cy - 5, sx - 1, cy + 1, FISH_D)
    # eye and mouth
    c.circle(cx + 4, cy - 3, 2.2, WHITE)
    if eyes == "x":
        c.set(cx + 3, cy - 4, INK)
        c.set(cx + 5, cy - 4, INK)
        c.set(cx + 4, cy - 3, INK)
        c.set(cx + 3, cy - 2, INK)
        c.set(cx + 5, cy - 2, INK)
    else:
        c.rect(cx + 5, cy - 4, 1, 2, INK)
        if eyes == "angry":
            c.line(cx + 2, cy - 6, cx + 6, cy - 5, INK)
    if mouth:
        c.poly([(cx + 9, cy - 1 - mouth), (cx + 5, cy + 1), (cx + 9, cy + 2 + mouth)], rgb("#7a1c28"))
    else:
        c.rect(cx + 6, cy + 1, 4, 1, FISH_D)
    # pectoral fin holding the gun
    c.poly([(cx - 1, cy + 1), (cx + 4, cy + 2), (cx + 1, cy + 5)], FISH_FIN)
    if gun:
        c.rect(cx + 2, cy + 2, 8, 2, GUN)
        c.rect(cx + 3, cy + 2, 6, 1, GUN_L)
        c.rect(cx + 3, cy + 4, 2, 2, GUN)
    c.outline(INK)
    if flash:
        muzzle_flash(c, cx + 11, cy + 2, flash)
    if tilt:
        c = c.shear_cols(tilt, 16)
    return c


def build_fish():
    sh = Sheet("fish")
    sh.add("idle", [fish_pose(), fish_pose(bob=1, tail=1)])
    walk_feet = [((10, 27), (19, 28)), ((13, 26), (16, 28)), ((18, 28), (11, 27)), ((15, 28), (14, 26))]
    sh.add("walk", [fish_pose(feet=walk_feet[i], bob=[0, -1, 0, -1][i], tail=[0, 1, 0, -1][i]) for i in range(4)])
    sh.add("attack", [fish_pose(mouth=1, eyes="angry"), fish_pose(mouth=3, eyes="angry", tilt=0.1),
                      fish_pose(mouth=1, eyes="angry")])
    sh.add("fire", [fish_pose(flash=f, eyes="angry") for f in (2, 0, 1)])
    hurt = fish_pose(eyes="x", mouth=2, tail=2)
    sh.add("hit", [red_flash(hurt), hurt])
    belly_up = fish_pose(eyes="x", gun=False, feet=((12, 24), (18, 24))).flipped_v().drop_to_bottom()
    sh.add("die", [hurt, belly_up, belly_up.faded(0.7)])
    return sh


# --------------------------------------------------------------------------------------------
# Penguin: black and white with a red headband, 32x32; runs at the hero and bursts.
# --------------------------------------------------------------------------------------------

PEN = rgb("#262a3a")
PEN_L = rgb("#4a5068")
PEN_BELLY = rgb("#f4f4f0")
PEN_BEAK = rgb("#ffa020")


def penguin_pose(feet=(0, 0), flap=0, bob=0, eyes="open", waddle=0, beak=0, puff=0):
    c = Canvas(32, 32)
    cx, cy = 15, 18 + bob
    rx, ry = 7 + puff, 10 + puff // 2
    c.rect(cx - 5 + feet[0], 28, 5, 2, PEN_BEAK)
    c.rect(cx + 1 + feet[1], 28, 5, 2, PEN_BEAK)
    c.ellipse(cx, cy, rx, ry, PEN)
    c.ellipse(cx + 2, cy + 2, rx - 3, ry - 3, PEN_BELLY)
    c.ellipse(cx - 2, cy - 5, 2, 2, PEN_L)
    # flipper
    fa = [0, -3, -6][flap]
    c.poly([(cx - 3, cy - 2), (cx + 1, cy - 1), (cx - 5 + fa // 2, cy + 8 + fa)], PEN_L)
    # headband with trailing tails
    c.rect(cx - rx + 1, cy - 6, 2 * rx - 2, 2, rgb("#e0342f"))
    c.thick_line(cx - rx, cy - 6, cx - rx - 4, cy - 6 + (2 if flap else 4), 1, rgb("#e0342f"))
    c.thick_line(cx - rx, cy - 5, cx - rx - 3, cy - 2 + (1 if flap else 0), 1, rgb("#b02020"))
    # eye and beak
    c.rect(cx + 2, cy - 4, 3, 3, WHITE)
    if eyes == "x":
        c.set(cx + 2, cy - 4, INK)
        c.set(cx + 4, cy - 4, INK)
        c.set(cx + 3, cy - 3, INK)
        c.set(cx + 2, cy - 2, INK)
        c.set(cx + 4, cy - 2, INK)
    else:
        c.rect(cx + 4, cy - 3, 1, 2, INK)
        c.line(cx + 1, cy - 5, cx + 4, cy - 4, INK)
    c.poly([(cx + rx - 2, cy - 3), (cx + rx + 4, cy - 1), (cx + rx - 2, cy + 1 + beak)], PEN_BEAK)
    c.outline(INK)
    if waddle:
        c = c.shear_cols(waddle * 0.08, 15)
    return c


def build_penguin():
    sh = Sheet("penguin")
    sh.add("idle", [penguin_pose(), penguin_pose(bob=1, flap=1)])
    sh.add("walk", [penguin_pose(feet=(-2, 2), flap=1, waddle=1), penguin_pose(feet=(0, 0), flap=2, bob=-1),
                    penguin_pose(feet=(2, -2), flap=1, waddle=-1), penguin_pose(feet=(0, 0), flap=0, bob=-1)])
    slide = penguin_pose(flap=2, beak=1)
    sh.add("attack", [slide.rotated90(1).drop_to_bottom(), slide.rotated90(1).drop_to_bottom().shifted(1, 0),
                      penguin_pose(flap=2, beak=1, bob=-2)])
    hurt = penguin_pose(eyes="x", flap=2)
    sh.add("hit", [red_flash(hurt), hurt])
    swell = penguin_pose(eyes="x", flap=2, puff=2)
    sh.add("die", [red_flash(swell, 0.3), hit_flash(penguin_pose(eyes="x", flap=2, puff=3), 0.7),
                   explosion_frame(1, 32, 3), explosion_frame(3, 32, 3), explosion_frame(5, 32, 3)])
    return sh


# --------------------------------------------------------------------------------------------
# Bear: a big dark-brown bear standing upright with a machine gun, 48x32.
# --------------------------------------------------------------------------------------------

BEAR = rgb("#6b4226")
BEAR_D = rgb("#46291a")
BEAR_L = rgb("#c8955e")


def bear_pose(feet=(0, 0), bob=0, flash=0, recoil=0, eyes="angry", head=(0, 0), gun=True, arms_up=False):
    c = Canvas(48, 32)
    cx, cy = 20, 19 + bob
    c.rect(cx - 7 + feet[0], 26, 6, 4, BEAR_D)
    c.rect(cx + 2 + feet[1], 26, 6, 4, BEAR_D)
    c.ellipse(cx, cy, 9, 9, BEAR)
    c.ellipse(cx + 1, cy + 2, 5, 6, BEAR_L)
    hx, hy = cx + 3 + head[0], cy - 11 + head[1]
    c.circle(hx - 5, hy - 5, 2.5, BEAR)
    c.circle(hx + 4, hy - 5, 2.5, BEAR)
    c.circle(hx - 5, hy - 5, 1, BEAR_L)
    c.circle(hx + 4, hy - 5, 1, BEAR_L)
    c.ellipse(hx, hy, 6, 5.5, BEAR)
    c.ellipse(hx + 4, hy + 2, 3.5, 2.5, BEAR_L)
    c.rect(hx + 6, hy, 2, 2, INK)
    if eyes == "x":
        for dx, dy in ((0, -2), (2, -2), (1, -1), (0, 0), (2, 0)):
            c.set(hx + dx, hy + dy, INK)
    else:
        c.rect(hx + 2, hy - 2, 1, 2, INK)
        c.line(hx, hy - 4, hx + 3, hy - 3, INK)
    c.rect(hx + 3, hy + 4, 3, 1, INK)
    # bandolier
    c.line(cx - 6, cy - 6, cx + 5, cy + 6, rgb("#3a3020"))
    for i in range(0, 10, 3):
        c.set(cx - 5 + i, cy - 5 + i, rgb("#d8b040"))
    if gun:
        gx, gy = cx + 2 - recoil, cy + 1
        c.rect(gx, gy, 16, 4, rgb("#34383f"))
        c.rect(gx + 1, gy, 14, 1, GUN_L)
        c.rect(gx + 16, gy + 1, 4, 2, GUN)
        c.rect(gx + 5, gy + 4, 3, 4, rgb("#4a4e56"))  # drum
        c.rect(gx - 2, gy + 1, 3, 4, rgb("#6a4a2a"))
        c.circle(cx + 1, cy + 3, 2.2, BEAR)  # paws on the gun
        c.circle(gx + 11, gy + 4, 2, BEAR)
    elif arms_up:
        c.thick_line(cx - 6, cy - 4, cx - 10, cy - 12, 3, BEAR)
        c.thick_line(cx + 6, cy - 4, cx + 11, cy - 11, 3, BEAR)
    c.outline(INK)
    if flash:
        muzzle_flash(c, cx + 22 - recoil, cy + 1, flash)
    return c


def build_bear():
    sh = Sheet("bear")
    sh.add("idle", [bear_pose(eyes="open"), bear_pose(bob=1, eyes="open")])
    sh.add("walk", [bear_pose(feet=(-2, 2), bob=0), bear_pose(bob=-1), bear_pose(feet=(2, -2)), bear_pose(bob=-1)])
    sh.add("attack", [bear_pose(flash=2, recoil=1), bear_pose(), bear_pose(flash=1, recoil=1), bear_pose()])
    hurt = bear_pose(eyes="x", head=(-1, 0), gun=False, arms_up=True)
    sh.add("hit", [red_flash(hurt), hurt])
    dead = _lay_down(bear_pose(eyes="x", gun=False))
    sh.add("die", [hurt, _kneel(bear_pose(eyes="x", gun=False)), dead, dead.faded(0.7)])
    return sh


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
# Flyer: an angry purple bird, 32x32; wings beat through four frames.
# --------------------------------------------------------------------------------------------

BIRD = rgb("#8e4fd0")
BIRD_D = rgb("#5a2a90")
BIRD_L = rgb("#f0b0d8")
BEAK = rgb("#ffc830")


def bird_pose(wing=0, beak=0, eyes="angry", bob=0):
    c = Canvas(32, 32)
    cx, cy = 15, 17 + bob
    wy = [-11, -4, 6, -4][wing]
    c.poly([(cx - 8, cy - 1), (cx - 14, cy - 4), (cx - 13, cy + 1), (cx - 14, cy + 4), (cx - 8, cy + 2)], BIRD_D)
    c.ellipse(cx, cy, 8, 5.5, BIRD)
    c.ellipse(cx + 1, cy + 2, 5, 3, BIRD_L)
    hx, hy = cx + 7, cy - 3
    c.circle(hx, hy, 4.5, BIRD)
    c.rect(hx - 1, hy - 7, 2, 3, BIRD_D)  # crest
    c.rect(hx + 1, hy - 6, 1, 2, BIRD_D)
    c.poly([(hx + 3, hy - 1), (hx + 9, hy + 1), (hx + 3, hy + 2)], BEAK)
    if beak:
        c.poly([(hx + 3, hy + 2), (hx + 8, hy + 5), (hx + 3, hy + 3)], shade(BEAK, 0.8))
    c.rect(hx + 1, hy - 2, 2, 2, WHITE)
    if eyes == "x":
        c.set(hx + 1, hy - 2, INK)
        c.set(hx + 2, hy - 1, INK)
    else:
        c.set(hx + 2, hy - 1, INK)
        c.line(hx, hy - 3, hx + 3, hy - 2, INK)
    c.rect(cx - 1, cy + 5, 1, 2, BEAK)
    c.rect(cx + 2, cy + 5, 1, 2, BEAK)
    # wing in front
    tip = (cx - 9, cy + wy + (2 if wy < 0 else -2))
    c.poly([(cx - 5, cy - 1), (cx + 4, cy - 1), (cx - 1, cy + wy), tip], rgb("#c08af0"))
    c.line(cx - 5, cy - 1, tip[0], tip[1], BIRD_D)
    c.outline(INK)
    return c


def build_flyer():
    sh = Sheet("flyer")
    sh.add("idle", [bird_pose(wing=i, bob=[0, 1, 1, 0][i]) for i in range(4)])
    sh.add("walk", [bird_pose(wing=i, bob=[0, 1, 1, 0][i]) for i in range(4)])  # flying is its walk
    sh.add("attack", [bird_pose(wing=0, beak=1).rotated(15), bird_pose(wing=2, beak=1).rotated(20),
                      bird_pose(wing=1, beak=0).rotated(10)])
    hurt = bird_pose(wing=2, eyes="x", beak=1)
    sh.add("hit", [red_flash(hurt), hurt])
    dead = bird_pose(wing=1, eyes="x").flipped_v()
    sh.add("die", [hurt, dead.rotated(-30), dead, dead.shifted(0, 3).faded(0.7)])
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
# Tiles, 32x32 (1 world unit). For tiles the frame index is a variant, not an animation step.
# --------------------------------------------------------------------------------------------

GRASS = rgb("#5cc43c")
GRASS_D = rgb("#3a8a2a")
GRASS_L = rgb("#a0ec70")
DIRT = rgb("#9a6238")
DIRT_D = rgb("#6e4224")
DIRT_L = rgb("#c08a5a")


def dirt_fill(c, y0, seed):
    rnd = random.Random(seed)
    c.rect(0, y0, 32, 32 - y0, DIRT)
    for _ in range(16):  # specks and pebbles, wrapped so the tile repeats seamlessly
        x, y = rnd.randrange(32), rnd.randrange(y0, 32)
        if rnd.random() < 0.3:
            for dx in range(3):
                c.set((x + dx) % 32, y, DIRT_L)
                c.set((x + dx) % 32, min(31, y + 1), DIRT_D)
        else:
            c.set(x, y, DIRT_D)


def ground_top(variant):
    c = Canvas(32, 32)
    dirt_fill(c, 8, 11)
    for x in range(32):
        h = 7 + int(round(1.2 * math.sin(x * math.tau / 16) + 0.8 * math.sin(x * math.tau / 32 * 3 + 1)))
        c.rect(x, 0, 1, h, GRASS)
        c.set(x, h, GRASS_D)
        c.set(x, h + 1, GRASS_D if x % 3 else DIRT_D)
    for x in range(0, 32, 4):
        c.set(x + 1, 0, GRASS_L)
        c.set(x + 2, 1, GRASS_L)
    c.rect(0, 0, 32, 1, GRASS_L)
    if variant in (1, 2):  # rounded end cap: left (1) or right (2)
        for y in range(32):
            cut = 0 if y > 12 else int(round(3 - 0.25 * y))
            cut = max(cut, 0)
            for x in range(cut):
                c.set(x if variant == 1 else 31 - x, y, None)
            edge = cut
            c.set(edge if variant == 1 else 31 - edge, y, GRASS_D if y < 9 else DIRT_D)
    return c


def ground_fill(variant):
    c = Canvas(32, 32)
    dirt_fill(c, 0, 21 + variant)
    if variant == 1:
        c.ellipse(10, 18, 5, 3.5, rgb("#8a8a94"))
        c.ellipse(9, 17, 3, 2, rgb("#b0b0ba"))
        c.ellipse(24, 7, 3, 2, rgb("#8a8a94"))
    return c


def brick(variant):
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 32, rgb("#5a2a22"))
    for row in range(4):
        off = 0 if row % 2 == 0 else 8
        for k in range(-1, 3):
            x = off + k * 16
            c.rect(x + 1, row * 8 + 1, 15, 7, rgb("#c0503a"))
            c.rect(x + 1, row * 8 + 1, 15, 1, rgb("#e07a5a"))
            c.rect(x + 1, row * 8 + 7, 15, 1, rgb("#8a3428"))
    if variant == 1:  # cracked: the falling brick
        for x, y in line_pts_many([(6, 0), (12, 9), (9, 15), (17, 22), (15, 31)]):
            c.set(x, y, rgb("#2a1010"))
        for x, y in line_pts_many([(12, 9), (22, 12), (27, 8)]):
            c.set(x, y, rgb("#2a1010"))
    c.frame_rect(0, 0, 32, 32, rgb("#3a1810"))
    return c


def line_pts_many(pts):
    out = []
    for a, b in zip(pts, pts[1:]):
        out += line_points(a[0], a[1], b[0], b[1])
    return out


def platform(variant):
    c = Canvas(32, 16)
    wood, wood_d, wood_l = rgb("#b07838"), rgb("#7a4e22"), rgb("#d8a060")
    c.rect(0, 2, 32, 11, wood)
    c.rect(0, 2, 32, 2, wood_l)
    c.rect(0, 11, 32, 2, wood_d)
    for x in (5, 15, 26):
        c.rect(x, 5, 1 + (x % 2), 5, wood_d)
    for x in (3, 28):
        c.rect(x, 6, 2, 2, rgb("#6d7686"))
        c.set(x, 6, rgb("#c0c8d4"))
    # only the outer ends get a rounded cap and a side outline; the middle piece repeats
    if variant == 0:
        c.rect(0, 2, 1, 11, None)
        c.set(1, 2, None)
    if variant == 2:
        c.rect(31, 2, 1, 11, None)
        c.set(30, 2, None)
    c.rect(0, 1, 32, 1, INK)
    c.rect(0, 13, 32, 1, INK)
    if variant == 0:
        c.rect(0, 3, 1, 10, INK)
        c.set(1, 2, INK)
    if variant == 2:
        c.rect(31, 3, 1, 10, INK)
        c.set(30, 2, INK)
    return c


def spikes():
    c = Canvas(32, 32)
    c.rect(0, 26, 32, 6, rgb("#4a5064"))
    c.rect(0, 26, 32, 1, rgb("#8a92a8"))
    for k in range(4):
        x0 = k * 8
        c.poly([(x0 + 0.5, 26), (x0 + 4, 12), (x0 + 7.5, 26)], rgb("#b8c0d0"))
        c.poly([(x0 + 4, 12), (x0 + 7.5, 26), (x0 + 4.5, 26)], rgb("#7a8298"))
        c.set(x0 + 4, 13, WHITE)
        c.set(x0 + 4, 12, rgb("#d84040"))
    c.outline(INK)
    return c


def crate(red=False, flash=0.0):
    c = Canvas(32, 32)
    base, dark, light = (rgb("#c8883c"), rgb("#7a4e22"), rgb("#e8b070")) if not red else (
        rgb("#c8302a"), rgb("#7a1a16"), rgb("#f07060"))
    c.rect(1, 1, 30, 30, base)
    c.frame_rect(1, 1, 30, 30, dark)
    c.frame_rect(3, 3, 26, 26, dark)
    c.rect(4, 4, 24, 1, light)
    if not red:
        c.thick_line(5, 5, 26, 26, 3, dark)
        c.thick_line(5, 26, 26, 5, 3, dark)
        c.line(5, 5, 26, 26, light)
    else:
        # hazard band and a flame sign: the explosive depot
        for x in range(4, 28):
            c.rect(x, 11, 1, 10, rgb("#ffd23c") if ((x // 3) % 2 == 0) else INK)
        c.rect(10, 9, 12, 14, rgb("#ffd23c"))
        c.frame_rect(10, 9, 12, 14, INK)
        c.poly([(16, 10), (20, 17), (18, 21), (14, 21), (12, 17)], rgb("#ff7a1c"))
        c.poly([(16, 14), (18, 19), (14, 19)], rgb("#d9352c"))
    c.outline(INK)
    if flash:
        c = c.tinted(WHITE, flash)
    return c


def build_tiles():
    # Tile k of the Tiled tileset is cell k of this grid: keep the order, levels name tiles by it.
    sh = TileGrid("tiles", 32, 4)
    sh.add("ground_top", [ground_top(0), ground_top(1), ground_top(2)], solid=True)
    sh.add("ground_fill", [ground_fill(0), ground_fill(1)], solid=True)
    sh.add("brick", [brick(0), brick(1)], solid=True)
    sh.add("crate", [crate()], solid=True)
    sh.add("spikes", [spikes()])
    sh.add("platform", [platform(0), platform(1), platform(2)])
    sh.add("depot", [crate(red=True), crate(red=True, flash=0.6), crate(red=True).tinted(rgb("#ffd23c"), 0.4)],
           solid=True)
    return sh


def checkpoint_pose(level, color, wave=0):
    """Flag on a pole; level 0 = at the foot of the pole, 1 = at the top."""
    c = Canvas(32, 64)
    c.rect(4, 56, 12, 7, rgb("#8a8a94"))
    c.rect(4, 56, 12, 1, rgb("#c0c0ca"))
    c.rect(9, 4, 2, 53, rgb("#c8ccd4"))
    c.rect(9, 4, 1, 53, WHITE)
    c.circle(9.5, 3, 2, rgb("#ffd23c"))
    top = int(round(6 + (40 - 6) * (1 - level)))
    for x in range(11, 29):
        k = x - 11
        dy = int(round(math.sin(k * 0.45 + wave * math.pi / 2) * (2.5 if level > 0.5 else 1.0) * k / 17))
        h = 12 - k // 3
        c.rect(x, top + dy + (12 - h) // 2, 1, h, color)
        c.set(x, top + dy + (12 - h) // 2, shade(color, 1.3))
    if level > 0.99:
        c.rect(16, top + 4, 3, 3, WHITE)
    c.outline(INK)
    return c


def build_checkpoint():
    sh = Sheet("checkpoint")
    red, green = rgb("#d9352c"), rgb("#3cc45a")
    sh.add("down", [checkpoint_pose(0, red, 0), checkpoint_pose(0, red, 2)])
    sh.add("rise", [checkpoint_pose(t, mix(red, green, t), k) for k, t in enumerate((0.25, 0.5, 0.75, 1.0))])
    sh.add("up", [checkpoint_pose(1, green, k) for k in range(4)])
    return sh


# --------------------------------------------------------------------------------------------
# Paper: the health pickup (a sheet with writing, bobbing and glinting) and the health icon.
# --------------------------------------------------------------------------------------------

PAPER = rgb("#fbf8ee")
PAPER_D = rgb("#cfc6ae")
PAPER_LINE = rgb("#7aa8e0")


def paper_sheet(w, h, glint=None):
    c = Canvas(w + 4, h + 4)
    c.poly([(2, 2), (w - 2, 2), (w + 1, 5), (w + 1, h + 1), (2, h + 1)], PAPER)
    c.poly([(w - 2, 2), (w + 1, 5), (w - 2, 5)], PAPER_D)  # folded corner
    for y in range(6, h, 3):
        c.rect(4, y, w - 5 - (4 if y == 6 else 0), 1, PAPER_LINE)
    c.rect(2, h, w, 2, PAPER_D)
    if glint is not None:
        for k in range(-2, 3):
            x = glint + k
            y0 = 2 + (glint - 2) // 2
            for y in range(3, h + 1):
                xx = x + (y - 3) // 2
                if 2 < xx < w and c.get(xx, y) is not None:
                    c.set(xx, y, WHITE if abs(k) < 2 else rgb("#ffffff", 180))
    c.outline(INK)
    return c


def build_paper():
    sh = Sheet("paper")
    idle = []
    for i, (dy, g) in enumerate(((0, None), (-1, 6), (-2, 12), (-1, None))):
        c = Canvas(32, 32)
        c.ellipse(16, 29, 7 - abs(dy), 1.5, rgb("#000000", 60))
        c.blit(paper_sheet(18, 20, g), 5, 3 + dy)
        idle.append(c)
    sh.add("idle", idle)
    take = []
    for i in range(4):
        c = Canvas(32, 32)
        p = paper_sheet(18, 20).faded(1 - i * 0.25)
        c.blit(p, 5, 3 - 3 * (i + 1))
        rnd = random.Random(40 + i)
        for _ in range(3 + i):
            x, y = rnd.randint(3, 28), rnd.randint(4, 28)
            L = rnd.randint(1, 2)
            c.line(x - L, y, x + L, y, FLASH_HOT)
            c.line(x, y - L, x, y + L, FLASH_HOT)
        take.append(c)
    sh.add("take", take)
    icon_full = Canvas(24, 24).blit(paper_sheet(16, 18), 2, 0)
    icon_empty = icon_full.map(lambda c: (110, 110, 120, 140) if c != INK else (40, 40, 50, 200))
    sh.add("icon", [icon_full, icon_empty])
    return sh


# --------------------------------------------------------------------------------------------
# UI: on-screen control buttons, icons, panel, slider, bars and a 1x1 white pixel.
# --------------------------------------------------------------------------------------------

UI_DARK = rgb("#1e2036", 170)
UI_RIM = rgb("#ffffff", 210)
UI_GLYPH = rgb("#ffffff")
UI_GLYPH_EDGE = rgb("#1a1020", 230)


def rounded_rect(c, x, y, w, h, r, col):
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            dx = max(x + r - xx - 0.5, 0, xx + 0.5 - (x + w - r))
            dy = max(y + r - yy - 0.5, 0, yy + 0.5 - (y + h - r))
            if dx * dx + dy * dy <= r * r:
                c.set(xx, yy, col)


def ui_button(round_, pressed):
    c = Canvas(64, 64)
    fill = UI_DARK if not pressed else rgb("#3a4070", 200)
    if round_:
        c.circle(31.5, 31.5, 31, UI_RIM)
        c.circle(31.5, 31.5, 28, fill)
        c.ring(31.5, 31.5 + (1 if pressed else 0), 27, 25.5, rgb("#ffffff", 60 if not pressed else 30))
    else:
        rounded_rect(c, 0, 0, 64, 64, 10, UI_RIM)
        rounded_rect(c, 3, 3, 58, 58, 8, fill)
        rounded_rect(c, 5, 5 + (1 if pressed else 0), 54, 3, 2, rgb("#ffffff", 50))
    return c


def glyph(draw):
    c = Canvas(32, 32)
    draw(c)
    c.outline(UI_GLYPH_EDGE)
    return c


def g_arrow(right):
    def d(c):
        pts = [(6, 16), (16, 6), (16, 12), (26, 12), (26, 20), (16, 20), (16, 26)]
        if right:
            pts = [(32 - x, y) for x, y in pts]
        c.poly(pts, UI_GLYPH)
    return glyph(d)


def g_jump(c):
    c.poly([(16, 4), (27, 15), (21, 15), (21, 27), (11, 27), (11, 15), (5, 15)], UI_GLYPH)


def g_fire(c):
    c.ring(15.5, 15.5, 11, 8.5, UI_GLYPH)
    c.rect(15, 2, 2, 9, UI_GLYPH)
    c.rect(15, 21, 2, 9, UI_GLYPH)
    c.rect(2, 15, 9, 2, UI_GLYPH)
    c.rect(21, 15, 9, 2, UI_GLYPH)
    c.circle(15.5, 15.5, 2, UI_GLYPH)


def g_head(c):
    # a capped head ramming forward with impact lines
    c.circle(14, 17, 8, UI_GLYPH)
    c.ellipse(13.5, 14, 9, 6, UI_GLYPH, ymax=14)
    c.rect(14, 12, 9, 3, UI_GLYPH)
    c.rect(16, 15, 2, 3, rgb("#1a1020", 230))
    for y, L in ((8, 4), (17, 5), (26, 4)):
        c.rect(26, y, L if 26 + L < 32 else 31 - 26, 2, UI_GLYPH)


def g_pause(c):
    c.rect(8, 6, 6, 20, UI_GLYPH)
    c.rect(18, 6, 6, 20, UI_GLYPH)


def g_play(c):
    c.poly([(9, 5), (26, 16), (9, 27)], UI_GLYPH)


def g_restart(c):
    c.ring(15.5, 16.5, 11, 7.5, UI_GLYPH)
    for y in range(0, 16):
        for x in range(16, 32):
            if y < 14 and x > 15 and x - 16 < 14 - y:
                c.set(x, y, None)
    c.poly([(15, 1), (24, 7), (15, 12)], UI_GLYPH)


def g_home(c):
    c.poly([(16, 4), (29, 16), (3, 16)], UI_GLYPH)
    c.rect(7, 15, 18, 13, UI_GLYPH)
    c.rect(13, 20, 6, 8, None)


def g_settings(c):
    for k in range(8):
        a = k * math.tau / 8
        c.thick_line(15.5, 15.5, 15.5 + math.cos(a) * 12, 15.5 + math.sin(a) * 12, 4, UI_GLYPH)
    c.circle(15.5, 15.5, 9, UI_GLYPH)
    c.circle(15.5, 15.5, 3.5, None)


def g_speaker(c):
    c.rect(4, 12, 6, 8, UI_GLYPH)
    c.poly([(9, 12), (17, 5), (17, 27), (9, 20)], UI_GLYPH)


def g_sound_on(c):
    g_speaker(c)
    c.ring(17, 16, 8, 6.5, UI_GLYPH)
    c.ring(17, 16, 13, 11.5, UI_GLYPH)
    c.rect(0, 0, 19, 32, None)
    g_speaker(c)


def g_sound_off(c):
    g_speaker(c)
    c.thick_line(20, 11, 28, 21, 3, UI_GLYPH)
    c.thick_line(20, 21, 28, 11, 3, UI_GLYPH)


def g_close(c):
    c.thick_line(7, 7, 24, 24, 5, UI_GLYPH)
    c.thick_line(7, 24, 24, 7, 5, UI_GLYPH)


def panel(dark):
    c = Canvas(96, 96)
    if dark:
        rounded_rect(c, 0, 0, 96, 96, 10, rgb("#ffffff", 200))
        rounded_rect(c, 3, 3, 90, 90, 8, rgb("#1e2036", 220))
    else:
        rounded_rect(c, 0, 0, 96, 96, 10, rgb("#5a3420"))
        rounded_rect(c, 4, 4, 88, 88, 7, rgb("#f4e8c8"))
        rounded_rect(c, 4, 4, 88, 4, 3, rgb("#fffbea"))
        rounded_rect(c, 4, 86, 88, 6, 3, rgb("#d8c498"))
    return c


def build_ui():
    sh = Sheet("ui")
    sh.add("button_round", [ui_button(True, False), ui_button(True, True)])
    sh.add("button_square", [ui_button(False, False), ui_button(False, True)])
    sh.add("arrow_left", [g_arrow(False)])
    sh.add("arrow_right", [g_arrow(True)])
    for name, fn in (("jump", g_jump), ("fire", g_fire), ("head", g_head), ("pause", g_pause), ("play", g_play),
                     ("restart", g_restart), ("home", g_home), ("settings", g_settings), ("sound_on", g_sound_on),
                     ("sound_off", g_sound_off), ("close", g_close)):
        sh.add(name, [glyph(fn)])
    sh.add("panel", [panel(False), panel(True)])
    bar = Canvas(128, 16)
    rounded_rect(bar, 0, 2, 128, 12, 6, rgb("#ffffff", 200))
    rounded_rect(bar, 2, 4, 124, 8, 4, rgb("#1e2036", 220))
    sh.add("slider_bar", [bar])
    fill = Canvas(128, 16)
    rounded_rect(fill, 2, 4, 124, 8, 4, rgb("#ffc83c"))
    rounded_rect(fill, 4, 5, 120, 2, 1, rgb("#fff0a0"))
    sh.add("slider_fill", [fill])
    knob = Canvas(24, 24)
    knob.circle(11.5, 11.5, 11, rgb("#1a1020"))
    knob.circle(11.5, 11.5, 9.5, rgb("#f4f4f8"))
    knob.circle(10, 10, 4, WHITE)
    knob.ring(11.5, 11.5, 9.5, 8, rgb("#b8bccc"))
    sh.add("slider_knob", [knob])
    toggles = []
    for on in (False, True):
        t = Canvas(32, 32)
        rounded_rect(t, 2, 2, 28, 28, 5, rgb("#ffffff", 220))
        rounded_rect(t, 5, 5, 22, 22, 3, rgb("#1e2036", 220))
        if on:
            t.thick_line(9, 16, 14, 21, 3, rgb("#5ce05c"))
            t.thick_line(14, 21, 23, 10, 3, rgb("#5ce05c"))
        toggles.append(t)
    sh.add("toggle", toggles)
    hp_bg = Canvas(96, 12)
    rounded_rect(hp_bg, 0, 0, 96, 12, 4, rgb("#1a1020", 230))
    rounded_rect(hp_bg, 2, 2, 92, 8, 3, rgb("#4a2a2a", 230))
    hp_fill = Canvas(96, 12)
    rounded_rect(hp_fill, 2, 2, 92, 8, 3, rgb("#e03a3a"))
    rounded_rect(hp_fill, 3, 3, 90, 2, 1, rgb("#ff9a8a"))
    sh.add("hp_bar", [hp_bg])
    sh.add("hp_fill", [hp_fill])
    px = Canvas(1, 1)
    px.set(0, 0, WHITE)
    sh.add("white", [px])
    return sh


# --------------------------------------------------------------------------------------------
# Backgrounds: sky, far mountains, near hills (each repeats seamlessly along x) and clouds.
# --------------------------------------------------------------------------------------------

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dithered_gradient(c, y0, y1, stops):
    """Vertical gradient through `stops` quantised to len(stops) colours with a 4x4 ordered dither."""
    n = len(stops) - 1
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0 - 1) * n
        i = min(int(t), n - 1)
        f = t - i
        for x in range(c.w):
            c.set(x, y, stops[i + 1] if f * 16 > BAYER4[y % 4][x % 4] + 0.5 else stops[i])


def ridge(x, w, harmonics):
    """Periodic height profile: sum of sines with whole cycles across the width, so it tiles."""
    return sum(a * math.sin(x * math.tau * k / w + ph) for k, a, ph in harmonics)


def cloud(w, h, seed):
    c = Canvas(w, h)
    rnd = random.Random(seed)
    blobs = []
    n = max(3, w // 18)
    for i in range(n):
        bx = 8 + (w - 16) * (i + 0.5) / n + rnd.uniform(-3, 3)
        r = rnd.uniform(h * 0.26, h * 0.32) * (1.3 if 0 < i < n - 1 else 1)
        blobs.append((bx, h - r - 5 + rnd.uniform(-1, 0), r))
    for bx, by, r in blobs:
        c.circle(bx, by + 2, r, rgb("#c8dcf0"))
    for bx, by, r in blobs:
        c.circle(bx, by, r, WHITE)
    c.rect(6, h - 6, w - 12, 3, rgb("#c8dcf0"))
    return c


def build_backgrounds():
    out = []
    sky = Canvas(512, 256)
    dithered_gradient(sky, 0, 256, [rgb("#3a78d8"), rgb("#5a98e8"), rgb("#80b8f0"), rgb("#a8d4f8"), rgb("#d0ecff")])
    rnd = random.Random(5)
    for i in range(5):
        cw = rnd.choice([64, 96, 128])
        cl = cloud(cw, cw // 3 + 8, 50 + i).faded(0.85)
        x = int(i * 512 / 5 + rnd.randint(0, 40))
        y = rnd.randint(20, 120)
        sky.blit(cl, x, y)
        if x + cw > 512:
            sky.blit(cl, x - 512, y)  # wrap so the strip repeats without a seam
    sh = Sheet("bg_sky")
    sh.add("sky", [sky])
    out.append(sh)

    mnt = Canvas(512, 160)
    harm = [(1, 14, 0.3), (2, 9, 1.9), (5, 6, 0.7), (9, 3, 2.4)]
    for x in range(512):
        top = int(70 + ridge(x, 512, harm))
        slope = ridge(x + 1, 512, harm) - ridge(x - 1, 512, harm)
        for y in range(top, 160):
            if y < top + 6 and top < 62:
                col = rgb("#eef4ff")
            elif slope < -0.1 and y < top + 8 + 40 * min(1.0, -slope / 0.8):
                col = rgb("#8c9ec8")  # sunlit faces
            else:
                col = rgb("#7284b0")
            mnt.set(x, y, col)
    sh = Sheet("bg_mountains")
    sh.add("mountains", [mnt])
    out.append(sh)

    hills = Canvas(512, 128)
    far = [(1, 8, 1.2), (3, 6, 0.4), (7, 3, 2.0)]
    near = [(2, 10, 0.1), (4, 5, 2.6), (8, 2, 1.1)]
    for x in range(512):
        t1 = int(50 + ridge(x, 512, far))
        t2 = int(78 + ridge(x, 512, near))
        for y in range(t1, 128):
            hills.set(x, y, rgb("#5aa84a") if y > t1 + 1 else rgb("#8ad06a"))
        for y in range(t2, 128):
            hills.set(x, y, rgb("#3c8c34") if y > t2 + 1 else rgb("#6cc04c"))
    rnd = random.Random(9)
    for i in range(9):  # little round trees on the far hills
        x = int(i * 512 / 9 + rnd.randint(0, 30)) % 512
        t = int(50 + ridge(x, 512, far))
        for xx in (x, x - 512, x + 512):
            hills.rect(xx - 1, t - 6, 2, 7, rgb("#6a4a2a"))
            hills.circle(xx, t - 9, 5, rgb("#2e7a34"))
            hills.circle(xx - 1, t - 10, 2.5, rgb("#4aa04a"))
    sh = Sheet("bg_hills")
    sh.add("hills", [hills])
    out.append(sh)

    sh = Sheet("clouds")
    sh.add("cloud", [cloud(96, 40, 1), cloud(64, 28, 2), cloud(128, 48, 3)])
    out.append(sh)
    return out


# --------------------------------------------------------------------------------------------
# Animation controllers
# --------------------------------------------------------------------------------------------

def param(name, kind):
    default = {"bool": False, "trigger": False, "float": 0.0, "int": 0}[kind]
    return {"name": name, "type": kind, "default": default}


def state(name, sheet, prefix, count, fps, loop, events=()):
    return {"name": name, "sheet": "sprites/" + sheet, "frames": ["%s_%d" % (prefix, i) for i in range(count)],
            "fps": fps, "loop": loop, "events": [{"time": t, "op": op, "arg": None} for t, op in events]}


def cond(p, mode, value=0):
    return {"param": p, "mode": mode, "value": value}


def transition(src, dst, conds, exit_time=None, to_self=False):
    return {"from": src, "to": dst, "conditions": conds, "hasExitTime": exit_time is not None,
            "exitTime": 1.0 if exit_time is None else exit_time, "canTransitionToSelf": to_self}


def on(p):
    return cond(p, "true")


def off(p):
    return cond(p, "false")


def locomotion(targets):
    """Every state of `targets` reaches every other one directly. Each target lists one or more
    condition sets (alternatives); the sets of different targets exclude one another, so the
    order in which the transitions are tried never matters."""
    out = []
    names = [t for t, _ in targets]
    for src in names:
        for dst, alternatives in targets:
            if dst == src:
                continue
            for conds in alternatives:
                out.append(transition(src, dst, conds))
    return out


def hero_controller():
    # The hero's controller sets the first seven every physics step; the health component fires
    # "hit" and sets "die"; the keyboard head-butt sets "attack" and "jumpAttack".
    params = [param(n, "bool") for n in ("doubleJump", "isRunning", "isJumping", "isFalling", "idleFire",
                                         "jumpFire", "runFire")]
    params += [param("hit", "trigger"), param("die", "bool"), param("attack", "bool"), param("jumpAttack", "bool")]
    sheet = "bramko"
    states = [
        state("idle", sheet, "idle", 4, 4, True),
        state("run", sheet, "run", 4, 12, True),
        state("jump", sheet, "jump", 2, 8, False),
        state("double_jump", sheet, "double_jump", 4, 16, True),
        state("fall", sheet, "fall", 2, 8, True),
        state("fire", sheet, "fire", 3, 14, True),
        state("run_fire", sheet, "run_fire", 4, 12, True),
        state("jump_fire", sheet, "jump_fire", 2, 12, True),
        state("attack", sheet, "attack", 3, 12, False),
        state("hit", sheet, "hit", 3, 12, False),
        state("die", sheet, "die", 5, 6, False, events=[(0.0, "DieAudio")]),
    ]
    calm = [off("attack"), off("jumpAttack")]
    ground = [off("isJumping"), off("isFalling")]
    targets = [
        ("attack", [[on("attack")], [off("attack"), on("jumpAttack")]]),
        ("jump_fire", [calm + [on("isJumping"), on("jumpFire")],
                       calm + [off("isJumping"), on("isFalling"), on("idleFire")]]),
        ("double_jump", [calm + [on("isJumping"), off("jumpFire"), on("doubleJump")]]),
        ("jump", [calm + [on("isJumping"), off("jumpFire"), off("doubleJump")]]),
        ("fall", [calm + [off("isJumping"), on("isFalling"), off("idleFire")]]),
        ("run_fire", [calm + ground + [on("isRunning"), on("runFire")]]),
        ("run", [calm + ground + [on("isRunning"), off("runFire")]]),
        ("fire", [calm + ground + [off("isRunning"), on("idleFire")]]),
        ("idle", [calm + ground + [off("isRunning"), off("idleFire")]]),
    ]
    transitions = [
        transition("any", "die", [on("die")]),
        transition("any", "hit", [cond("hit", "trigger"), off("die")], to_self=True),
        transition("hit", "idle", [], exit_time=1.0),
    ] + locomotion(targets)
    return {"parameters": params, "defaultState": "idle", "states": states, "transitions": transitions}


def airplane_controller():
    # "down"/"up"/"fire" come from the flying hero or the aeroplane every frame; the health
    # components fire "hit" and set "die".
    params = [param("down", "bool"), param("up", "bool"), param("fire", "bool"), param("hit", "trigger"),
              param("die", "bool")]
    sheet = "bramko_airplane"
    states = [
        state("fly", sheet, "fly", 4, 16, True),
        state("up", sheet, "up", 2, 12, True),
        state("down", sheet, "down", 2, 12, True),
        state("fire", sheet, "fire", 3, 16, True),
        state("hit", sheet, "hit", 3, 12, False),
        state("die", sheet, "die", 4, 6, False, events=[(0.0, "DieAudio")]),
    ]
    targets = [
        ("fire", [[on("fire")]]),
        ("up", [[off("fire"), on("up")]]),
        ("down", [[off("fire"), off("up"), on("down")]]),
        ("fly", [[off("fire"), off("up"), off("down")]]),
    ]
    transitions = [
        transition("any", "die", [on("die")]),
        transition("any", "hit", [cond("hit", "trigger"), off("die")], to_self=True),
        transition("hit", "fly", [], exit_time=1.0),
    ] + locomotion(targets)
    return {"parameters": params, "defaultState": "fly", "states": states, "transitions": transitions}


def bullet_controller():
    return {"parameters": [], "defaultState": "spin",
            "states": [state("spin", "bullets", "hero", 4, 20, True)], "transitions": []}


CONTROLLERS = {
    "Bramko": hero_controller,
    "Bramko_AirPlane": airplane_controller,
    "Bullet_Bramko_anim": bullet_controller,
}

MODES = {
    "bool": {"true", "false"},
    "trigger": {"trigger"},
    "float": {"greater", "less"},
    "int": {"greater", "less", "equals", "notEqual"},
}


def check_controller(name, ctl, sheet_frames):
    """Every state's frames exist in its sheet, every transition joins real states through real
    parameters with a mode that fits the parameter's type, and every state can be reached."""
    errs = []
    ptypes = {}
    for p in ctl["parameters"]:
        if p["name"] in ptypes:
            errs.append("duplicate parameter " + p["name"])
        if p["type"] not in MODES:
            errs.append("parameter %s has unknown type %s" % (p["name"], p["type"]))
        ptypes[p["name"]] = p["type"]
    names = [s["name"] for s in ctl["states"]]
    if len(set(names)) != len(names):
        errs.append("duplicate state names")
    if ctl["defaultState"] not in names:
        errs.append("default state %s does not exist" % ctl["defaultState"])
    for s in ctl["states"]:
        sheet = s["sheet"].split("/", 1)[1]
        if sheet not in sheet_frames:
            errs.append("state %s: no sheet %s" % (s["name"], s["sheet"]))
            continue
        for f in s["frames"]:
            if f not in sheet_frames[sheet]:
                errs.append("state %s: frame %s not in %s" % (s["name"], f, s["sheet"]))
        if not s["frames"] or s["fps"] <= 0:
            errs.append("state %s: needs frames and a positive fps" % s["name"])
    reached = {ctl["defaultState"]}
    for i, t in enumerate(ctl["transitions"]):
        where = "transition %d (%s -> %s)" % (i, t["from"], t["to"])
        if t["from"] != "any" and t["from"] not in names:
            errs.append(where + ": unknown source")
        if t["to"] not in names:
            errs.append(where + ": unknown target")
        if not t["conditions"] and not t["hasExitTime"]:
            errs.append(where + ": neither conditions nor exit time: it would fire every frame")
        for c in t["conditions"]:
            kind = ptypes.get(c["param"])
            if kind is None:
                errs.append(where + ": unknown parameter " + c["param"])
            elif c["mode"] not in MODES[kind]:
                errs.append(where + ": mode %s does not fit %s parameter %s" % (c["mode"], kind, c["param"]))
        reached.add(t["to"])
    for n in names:
        if n not in reached:
            errs.append("state %s is unreachable" % n)
    if errs:
        raise SystemExit("controller %s:\n  " % name + "\n  ".join(errs))


def check_sheet(name):
    with open(os.path.join(SPRITES, name + ".sprite.json")) as f:
        js = json.load(f)
    img = read_png(os.path.join(SPRITES, js["texture"]))
    for fname, fr in js["frames"].items():
        x, y, w, h = fr["rect"]
        st, _, idx = fname.rpartition("_")
        if not st or not idx.isdigit():
            raise SystemExit("%s: frame name %s is not <state>_<index>" % (name, fname))
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > img.w or y + h > img.h:
            raise SystemExit("%s: frame %s rect %s outside %dx%d" % (name, fname, fr["rect"], img.w, img.h))
    return set(js["frames"])


def check_state_choice(name, ctl):
    """For every combination of the flags that drive the state-to-state transitions, exactly one
    state is chosen: all the others lead straight to it and it leads nowhere. Catches gaps and
    overlaps in the condition sets, which would make the result depend on evaluation order."""
    local = [t for t in ctl["transitions"] if t["from"] != "any" and not t["hasExitTime"]]
    sources = sorted({t["from"] for t in local}, key=[s["name"] for s in ctl["states"]].index)
    flags = sorted({c["param"] for t in local for c in t["conditions"]})
    if not sources:
        return
    for bits in range(1 << len(flags)):
        val = {f: bool(bits >> i & 1) for i, f in enumerate(flags)}

        def holds(t):
            return all(val[c["param"]] == (c["mode"] == "true") for c in t["conditions"])

        picked = {src: {t["to"] for t in local if t["from"] == src and holds(t)} for src in sources}
        chosen = [s for s in sources if not picked[s] and all(picked[o] == {s} for o in sources if o != s)]
        if len(chosen) != 1:
            raise SystemExit("controller %s: flags %s choose %s" % (name, val, picked))


def write_controllers(sheet_names):
    frames = {n: check_sheet(n) for n in sheet_names}
    for name, make in CONTROLLERS.items():
        ctl = make()
        check_controller(name, ctl, frames)
        check_state_choice(name, ctl)
        with open(os.path.join(RESOURCES, name + ".controller.json"), "w") as f:
            f.write(dump_controller(ctl))


def dump_controller(ctl):
    """One parameter, state or transition per line: diffs stay readable."""
    def item(x):
        return json.dumps(x, separators=(", ", ": "))

    parts = []
    for key in ("parameters", "defaultState", "states", "transitions"):
        v = ctl[key]
        if isinstance(v, list):
            body = ",\n".join("    " + item(x) for x in v)
            parts.append('  "%s": [\n%s\n  ]' % (key, body) if v else '  "%s": []' % key)
        else:
            parts.append('  "%s": %s' % (key, item(v)))
    text = "{\n" + ",\n".join(parts) + "\n}\n"
    assert json.loads(text) == ctl
    return text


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
