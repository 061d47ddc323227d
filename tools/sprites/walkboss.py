"""The walking sword boss: a horned giant in dark iron with a raspberry cape and a long blade, four
units tall, and the glowing blade he throws. Drawn at half resolution and doubled, so his pixels are
chunkier than the hero's: he reads as the big one at a glance."""

import math

from pixelart import Canvas, Sheet, rgb, shade
from sprites.common import INK, kneel, lay_down, red_flash

# Half-resolution frame: 80 x 64 (doubled: 160 x 128, five units wide and four tall). The figure stands
# on the bottom row around column CX; the room on the right is for the sword's reach.
W, H = 80, 64
CX = 40

IRON = rgb("#4c5366")
IRON_L = rgb("#7d87a0")
IRON_D = rgb("#2c3040")
CAPE = rgb("#9c1f5e")
CAPE_D = rgb("#6a1240")
GOLD = rgb("#d8a830")
HORN = rgb("#e8dcc0")
EYE = rgb("#ffe040")
BLADE = rgb("#d8e0ec")
BLADE_EDGE = rgb("#ffffff")
GRIP = rgb("#5a3418")
GLOW = rgb("#ff5ab0")
GLOW_CORE = rgb("#fff0f8")

SWORD_LENGTH = 30  # half-res pixels: the blade reaches about two units in front of him at full stretch


def sword(c, hx, hy, angle):
    """The blade from the hand (hx, hy) at angle degrees (0 = forward, positive = down)."""
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    tx, ty = hx + dx * SWORD_LENGTH, hy + dy * SWORD_LENGTH
    c.thick_line(int(hx - dx * 4), int(hy - dy * 4), int(hx), int(hy), 2, GRIP)
    c.thick_line(int(hx + dx * 2), int(hy + dy * 2), int(tx), int(ty), 2, BLADE)
    c.line(int(hx + dx * 3), int(hy + dy * 3), int(tx), int(ty), BLADE_EDGE)
    # the cross-guard stands across the blade
    px, py = -dy, dx
    c.thick_line(int(hx + px * 4), int(hy + py * 4), int(hx - px * 4), int(hy - py * 4), 2, GOLD)
    c.rect(int(hx - dx * 5) - 1, int(hy - dy * 5) - 1, 2, 2, GOLD)


def giant(hand=(46, 40), angle=70, bob=0, feet=((34, 63), (46, 63)), eye=EYE, back_hand=(30, 42), orb=None,
          crouch=0):
    c = Canvas(W, H)
    top = 8 + bob + crouch
    hip = 44 + bob + crouch
    sh_y = 25 + bob + crouch
    # the cape flows behind him
    c.poly([(CX - 8, sh_y - 1), (CX - 3, sh_y - 1), (CX - 6, 58), (CX - 18, 60), (CX - 16, 46)], CAPE)
    c.poly([(CX - 8, sh_y + 2), (CX - 10, sh_y + 2), (CX - 18, 60), (CX - 14, 60)], CAPE_D)
    # back arm and leg, in shadow
    (bfx, bfy), (ffx, ffy) = feet
    c.thick_line(CX - 4, hip, bfx, bfy - 2, 5, shade(IRON, 0.7))
    c.rect(bfx - 3, bfy - 2, 7, 3, IRON_D)
    c.thick_line(CX - 7, sh_y + 2, back_hand[0], back_hand[1], 4, shade(IRON, 0.7))
    # torso: a breastplate with a golden belt
    c.rect(CX - 10, sh_y - 1, 20, hip - sh_y + 3, IRON)
    c.rect(CX - 10, sh_y - 1, 3, hip - sh_y + 3, IRON_D)
    c.rect(CX + 2, sh_y + 2, 5, 8, IRON_L)
    c.rect(CX - 10, hip - 4, 20, 2, GOLD)
    c.rect(CX - 1, hip - 5, 3, 4, shade(GOLD, 1.2))
    # front leg
    c.thick_line(CX + 4, hip, ffx, ffy - 2, 5, IRON)
    c.rect(ffx - 3, ffy - 2, 8, 3, IRON_D)
    # pauldrons
    c.ellipse(CX - 9, sh_y + 1, 6, 4, IRON_L)
    c.ellipse(CX + 9, sh_y + 1, 6, 4, IRON_L)
    c.rect(CX - 15, sh_y + 3, 12, 1, GOLD)
    c.rect(CX + 3, sh_y + 3, 12, 1, GOLD)
    # horned helmet with a glowing visor slit
    c.rect(CX - 6, top + 3, 12, sh_y - top - 3, IRON)
    c.ellipse(CX, top + 4, 6, 4, IRON, ymax=top + 4)
    c.rect(CX - 6, top + 3, 2, sh_y - top - 3, IRON_D)
    c.rect(CX + 1, top + 8, 5, 2, eye)
    c.thick_line(CX - 5, top + 4, CX - 10, top - 3, 2, HORN)
    c.thick_line(CX + 5, top + 4, CX + 10, top - 3, 2, HORN)
    c.set(CX - 11, top - 5, HORN)
    c.set(CX + 11, top - 5, HORN)
    # sword arm
    c.thick_line(CX + 8, sh_y + 2, hand[0], hand[1], 4, IRON)
    c.rect(hand[0] - 1, hand[1] - 1, 4, 4, IRON_D)
    if angle is not None:
        sword(c, hand[0] + 1, hand[1] + 1, angle)
    if orb:
        c.circle(orb[0], orb[1], 3.5, GLOW)
        c.circle(orb[0], orb[1], 1.5, GLOW_CORE)
    c.outline(INK)
    return c


WALK_FEET = [((30, 63), (50, 63)), ((36, 61), (44, 63)), ((48, 63), (32, 63)), ((42, 63), (38, 61))]
WALK_BOB = [0, -1, 0, -1]


def doubled(frames):
    return [f.scaled(2) for f in frames]


def build_walkboss():
    sh = Sheet("walkboss")
    sh.add("idle", doubled([giant(), giant(bob=1, hand=(46, 41))]))
    sh.add("walk", doubled([giant(bob=WALK_BOB[i], feet=WALK_FEET[i], hand=(46, 40 + WALK_BOB[i]), angle=60)
                            for i in range(4)]))
    # The swing: raised behind the head, brought over, held level at full reach, drawn back. The sword
    # object is switched on for the frames at full reach.
    swing = [((42, 24), -100), ((38, 16), -140), ((48, 20), -45), ((50, 34), 0), ((50, 36), 8), ((48, 40), 50),
             ((46, 40), 70), ((46, 40), 70)]
    sh.add("attack", doubled([giant(hand=h, angle=a, eye=rgb("#ff6a20")) for h, a in swing]))
    throw = [giant(hand=(42, 10), angle=None, orb=(44, 7)), giant(hand=(54, 16), angle=None, orb=(58, 15)),
             giant(hand=(54, 22), angle=None)]
    sh.add("throw", doubled(throw))
    sh.add("jump", doubled([giant(feet=((32, 58), (48, 58)), hand=(50, 30), angle=10, crouch=-2)]))
    hurt = giant(hand=(44, 36), angle=80, eye=rgb("#ffffff"))
    sh.add("hit", doubled([red_flash(hurt), hurt]))
    dead = giant(angle=None, eye=IRON_D)
    lying = lay_down(dead)
    sh.add("die", doubled([hurt, kneel(dead, knee_row=44, drop=6), lying, lying.faded(0.75)]))
    shot = []
    for i in range(4):
        c = Canvas(16, 16)
        c.circle(7.5, 7.5, 5, GLOW)
        c.circle(7.5, 7.5, 2.5, GLOW_CORE)
        # a blade of light turning a quarter per frame
        a = math.radians(45 * i)
        dx, dy = math.cos(a) * 7, math.sin(a) * 7
        c.line(int(7.5 - dx), int(7.5 - dy), int(7.5 + dx), int(7.5 + dy), GLOW_CORE)
        c.outline(rgb("#4a0828"))
        shot.append(c)
    sh.add("shot", shot)
    return sh
