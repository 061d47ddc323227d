"""Animal enemies: the dog, the fish, the penguin, the bear and the flying bird."""

from pixelart import Canvas, Sheet, rgb, shade
from sprites.common import GUN, GUN_L, INK, WHITE, hit_flash, kneel, lay_down, muzzle_flash, red_flash
from sprites.shots import explosion_frame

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
    dead = lay_down(bear_pose(eyes="x", gun=False))
    sh.add("die", [hurt, kneel(bear_pose(eyes="x", gun=False)), dead, dead.faded(0.7)])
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
# Beetle: the patrolling walker, a round green shell on six stubby legs, 32x24. Drawn facing right
# and stored facing left: its walker shows it mirrored while it walks right.
# --------------------------------------------------------------------------------------------

SHELL = rgb("#3f9a4a")
SHELL_D = rgb("#24612c")
SHELL_L = rgb("#9fe08a")
BEETLE_LEG = rgb("#3a2a1a")


def beetle_pose(step=0, bob=0, jaw=0, eyes="open", shell_dy=0):
    c = Canvas(32, 24)
    cx, cy = 15, 13 + bob
    # legs: the near and far trios move in turn
    for i, lx in enumerate((cx - 6, cx, cx + 6)):
        lift = 1 if (i + step) % 2 == 0 and step else 0
        dx = [0, 1, 0, -1][step % 4]
        c.thick_line(lx, cy + 3, lx + dx - 1, 21 - lift, 2, BEETLE_LEG)
    c.ellipse(cx, cy + shell_dy, 10, 6.5, SHELL, ymax=cy + 4)
    c.ellipse(cx - 2, cy - 2 + shell_dy, 5, 2.5, SHELL_L)
    c.line(cx, cy - 6 + shell_dy, cx, cy + 3, SHELL_D)  # the parting of the wing cases
    for sx, sy in ((cx - 5, cy), (cx + 4, cy - 2), (cx + 5, cy + 2)):
        c.circle(sx, sy + shell_dy, 1.2, SHELL_D)
    hx, hy = cx + 11, cy + 1
    c.circle(hx, hy, 3.5, SHELL_D)
    c.rect(hx + 2, hy + 1 + jaw, 3, 1, BEETLE_LEG)  # mandibles
    c.rect(hx + 2, hy - 1 - jaw, 3, 1, BEETLE_LEG)
    c.line(hx, hy - 3, hx + 3, hy - 7, BEETLE_LEG)  # feeler
    if eyes == "x":
        c.set(hx + 1, hy - 2, WHITE)
        c.set(hx + 2, hy - 1, WHITE)
    else:
        c.rect(hx + 1, hy - 2, 2, 2, WHITE)
        c.set(hx + 2, hy - 1, INK)
    c.outline(INK)
    return c


def build_beetle():
    sh = Sheet("beetle")
    sh.add("idle", [beetle_pose(bob=0), beetle_pose(bob=1)])
    sh.add("walk", [beetle_pose(step=i, bob=[0, 1, 0, 1][i]) for i in range(4)])
    sh.add("attack", [beetle_pose(jaw=1), beetle_pose(jaw=2, bob=-1), beetle_pose(jaw=1)])
    hurt = beetle_pose(eyes="x", jaw=2)
    sh.add("hit", [red_flash(hurt), hurt])
    dead = beetle_pose(eyes="x").flipped_v().shifted(0, 2)
    sh.add("die", [hurt, dead.rotated(-20), dead, dead.faded(0.7)])
    sh.rows = [(st, [f.flipped() for f in fr], pv) for st, fr, pv in sh.rows]
    return sh
