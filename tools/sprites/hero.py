"""The hero on foot and in his aeroplane."""

import random

from pixelart import Canvas, Sheet, rgb, shade
from sprites.common import FLASH_MID, FLASH_OUT, GUN, GUN_L, INK, WHITE, hit_flash, muzzle_flash, red_flash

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
