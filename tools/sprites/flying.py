"""The flying level's own pictures: the helicopter gunship and the near background strips (a city
skyline and a row of trees). Every strip repeats seamlessly along x: its shapes are laid out on a
period that divides its width, and anything crossing the right edge is drawn again at the left."""

import math
import random

from pixelart import Canvas, Sheet, rgb, shade
from sprites.common import INK, hit_flash, muzzle_flash, red_flash
from sprites.shots import explosion_frame

# --------------------------------------------------------------------------------------------
# Helicopter: an olive gunship facing left (it flies toward the aeroplane), 64x32; the rotor on top
# and the tail rotor spin through the four flying frames; a gun pod under the nose.
# --------------------------------------------------------------------------------------------

H_BODY = rgb("#6a7a3a")
H_BODY_D = rgb("#46522a")
H_BODY_L = rgb("#9aae5a")
H_GLASS = rgb("#8ad8f0")
H_ROTOR = rgb("#2a2a30")


def helicopter_pose(phase=0, flash=0, broken=0, tilt=0.0):
    c = Canvas(64, 32)
    body = H_BODY if not broken else rgb("#4a4a40")
    # Tail boom to the right, the tail fin and its rotor.
    c.rect(34, 14, 24, 4, body)
    c.rect(34, 14, 24, 1, H_BODY_L if not broken else rgb("#5a5a50"))
    c.poly([(54, 8), (60, 8), (60, 18), (56, 18)], H_BODY_D)
    tr = [(57, 7, 57, 19), (51, 13, 63, 13), (53, 9, 61, 17), (53, 17, 61, 9)][phase % 4]
    if broken < 2:
        c.line(tr[0], tr[1], tr[2], tr[3], H_ROTOR)
    # The cabin: a rounded body with the glass at the nose (left).
    c.ellipse(24, 17, 16, 8, body)
    c.ellipse(24, 20, 15, 4, H_BODY_D)
    c.ellipse(14, 14, 7, 5, H_GLASS if not broken else rgb("#3a4a50"), ymax=17)
    c.rect(12, 12, 2, 2, rgb("#ffffff"))
    # Skids.
    c.rect(12, 28, 26, 1, H_ROTOR)
    c.rect(16, 25, 1, 3, H_ROTOR)
    c.rect(32, 25, 1, 3, H_ROTOR)
    # Gun pod under the nose, its barrel to the left.
    c.rect(8, 22, 10, 3, rgb("#3b4050"))
    c.rect(2, 23, 6, 1, rgb("#3b4050"))
    # Mast and main rotor: a long blade seen edge-on, its length breathing with the spin.
    c.rect(23, 6, 3, 4, H_ROTOR)
    if broken < 2:
        half = [30, 18, 6, 18][phase % 4]
        c.rect(24 - half, 5, 2 * half + 1, 2, H_ROTOR)
        c.rect(24 - half, 5, 2 * half + 1, 1, rgb("#5a5a66"))
    c.outline(INK)
    if flash:
        # The flash opens to the right of its muzzle: draw it on the mirror image, at the barrel's tip.
        mirrored = c.flipped()
        muzzle_flash(mirrored, 62, 23, flash)
        c = mirrored.flipped()
    if broken:
        rnd = random.Random(broken)
        for i in range(3 + broken):
            c.circle(28 + rnd.randint(-6, 10), 10 - i * 2, 2 + i % 2, rgb("#5a565c", 210 - i * 25))
    if tilt:
        c = c.shear_cols(tilt, 32)
    return c


def build_helicopter():
    sh = Sheet("helicopter")
    sh.add("fly", [helicopter_pose(phase=i) for i in range(4)])
    sh.add("fire", [helicopter_pose(phase=0, flash=2), helicopter_pose(phase=1, flash=1)])
    sh.add("hit", [red_flash(helicopter_pose(phase=0)), hit_flash(helicopter_pose(phase=2))])
    sh.add("die", [helicopter_pose(broken=1, tilt=0.1), helicopter_pose(broken=2, tilt=0.2),
                   explosion_frame(3, 64, 7).shifted(0, -8), explosion_frame(5, 64, 7).shifted(0, -8)])
    return sh


# --------------------------------------------------------------------------------------------
# Near background strips, 512 px wide (16 units at 32 px per unit), transparent above the shapes.
# --------------------------------------------------------------------------------------------

STRIP_W = 512


def wrapped(draw, x, *args):
    """Draws a shape at x and again one strip width to the left and right, so it wraps."""
    for xx in (x - STRIP_W, x, x + STRIP_W):
        draw(xx, *args)


def build_city():
    c = Canvas(STRIP_W, 128)
    rnd = random.Random(21)
    far, near = rgb("#6a78a0"), rgb("#4a5478")
    lit = [rgb("#ffe08a"), rgb("#ffd060"), rgb("#fff2c0")]

    def tower(x, w, h, col, windows):
        c.rect(x, 128 - h, w, h, col)
        c.rect(x, 128 - h, w, 1, shade(col, 1.25))
        if windows:
            for wy in range(128 - h + 4, 124, 6):
                for wx in range(x + 2, x + w - 2, 4):
                    if 0 <= wx < STRIP_W and rnd.random() < 0.45:
                        c.rect(wx, wy, 2, 3, rnd.choice(lit))

    # A back row of pale blocks and a front row of darker ones with lit windows: two periods of 256.
    for row, col, hmin, hmax, windows in ((0, far, 40, 80, False), (1, near, 24, 64, True)):
        x = 0 if row == 0 else 10
        while x < STRIP_W:
            w = rnd.randint(18, 34)
            h = rnd.randint(hmin, hmax)
            wrapped(tower, x, w, h, col, windows)
            x += w + rnd.randint(0, 6)
    # An antenna or two, with red lights.
    for x in (90, 300, 440):
        top = next((y for y in range(128) if c.get(x, y) is not None), 100)
        c.rect(x, top - 10, 1, 10, near)
        c.set(x, top - 11, rgb("#ff4040"))
    sh = Sheet("bg_city")
    sh.add("city", [c])
    return sh


def build_trees():
    c = Canvas(STRIP_W, 96)
    rnd = random.Random(33)
    trunk = rgb("#5a3a22")
    greens = [rgb("#2e6a2e"), rgb("#3a7e34"), rgb("#24582a")]

    def pine(x, h, col):
        for i in range(h):
            half = 1 + i * 5 // 11
            c.rect(x - half, 96 - h - 4 + i, 2 * half + 1, 1, col if i % 6 else shade(col, 1.25))
        c.rect(x - 1, 92, 3, 4, trunk)

    def oak(x, r, col):
        c.rect(x - 1, 96 - r - 2, 3, r + 2, trunk)
        c.circle(x, 96 - r - 6, r, col)
        c.circle(x - r // 3, 96 - r - 8, r // 2, shade(col, 1.3))

    x = 4
    while x < STRIP_W:
        col = rnd.choice(greens)
        if rnd.random() < 0.55:
            wrapped(pine, x, rnd.randint(30, 60), col)
        else:
            wrapped(oak, x, rnd.randint(10, 16), col)
        x += rnd.randint(14, 26)
    # A strip of bushes along the bottom joins the trunks into one band.
    for x in range(STRIP_W):
        top = 90 + int(2.5 * math.sin(x * math.tau * 8 / STRIP_W))
        for y in range(top, 96):
            c.set(x, y, greens[2])
    sh = Sheet("bg_trees")
    sh.add("trees", [c])
    return sh


# --------------------------------------------------------------------------------------------
# A striped hot-air balloon drifting through the flying level's sky, 32x48.
# --------------------------------------------------------------------------------------------

def build_balloon():
    c = Canvas(32, 48)
    stripes = [rgb("#e04040"), rgb("#ffd23c")]
    for y in range(2, 32):
        half = int(math.sqrt(max(0.0, 1 - ((y - 15) / 14.0) ** 2)) * 14) if y < 24 else max(3, 14 - (y - 20) * 2)
        for x in range(16 - half, 16 + half):
            c.set(x, y, stripes[((x - 16) * 3 // max(1, half) + 6) % 2])
    c.ellipse(11, 10, 3, 4, rgb("#ffffff", 90))
    for x0, x1 in ((10, 12), (22, 20)):
        c.line(x0, 32, x1, 38, rgb("#5a3a22"))
    c.rect(11, 38, 10, 7, rgb("#8a5a2a"))
    c.rect(11, 38, 10, 1, rgb("#c08a4a"))
    c.outline(INK)
    sh = Sheet("balloon")
    sh.add("balloon", [c])
    return sh


def build_flying():
    return [build_helicopter(), build_city(), build_trees(), build_balloon()]
