"""The level itself: tiles (a Tiled tileset), checkpoints and the paper pickup."""

import math
import random

from pixelart import Canvas, Sheet, TileGrid, line_points, mix, rgb, shade
from sprites.common import FLASH_HOT, INK, WHITE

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
