#!/usr/bin/env python3
"""The pictures of the menus, the intro and the hazards: the game's name for the title screen, the
intro's three stills (composed from the level sheets so the intro looks like the game it leads
into), and the train, the crusher and the exit door.

    python3 tools/gen_menu_art.py      (after tools/gen_sprites.py: it reads the sheets it wrote)
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pixelart import Canvas, Sheet, read_png, rgb, shade  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "content", "sprites")

# 5 x 7 capitals, enough for the name.
GLYPHS = {
    "B": ["1111.", "1...1", "1...1", "1111.", "1...1", "1...1", "1111."],
    "R": ["1111.", "1...1", "1...1", "1111.", "1.1..", "1..1.", "1...1"],
    "A": [".111.", "1...1", "1...1", "11111", "1...1", "1...1", "1...1"],
    "M": ["1...1", "11.11", "1.1.1", "1.1.1", "1...1", "1...1", "1...1"],
    "K": ["1...1", "1..1.", "1.1..", "11...", "1.1..", "1..1.", "1...1"],
    "O": [".111.", "1...1", "1...1", "1...1", "1...1", "1...1", ".111."],
}


def frame(sheet, name):
    """One frame of a sheet written by gen_sprites.py, as a canvas."""
    with open(os.path.join(SPRITES, sheet + ".sprite.json")) as f:
        x, y, w, h = json.load(f)["frames"][name]["rect"]
    img = read_png(os.path.join(SPRITES, sheet + ".png"))
    out = Canvas(w, h)
    for yy in range(h):
        for xx in range(w):
            out.set(xx, yy, img.get(x + xx, y + yy))
    return out


def logo(text, scale=4):
    """The name in blocky letters: a warm face, a darker lower half and a thick dark outline."""
    gw = 6 * len(text) - 1
    c = Canvas(gw * scale + 8, 7 * scale + 8)
    face, low = rgb("#ffd040"), rgb("#f08020")
    for i, ch in enumerate(text):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, b in enumerate(bits):
                if b == "1":
                    c.rect(4 + (i * 6 + col) * scale, 4 + row * scale, scale, scale, face if row < 4 else low)
    c.outline(rgb("#3a1a08"))
    c.outline(rgb("#3a1a08"))
    return c


def backdrop(w, h, dusk):
    """Sky, mountains and hills from the level backgrounds, darkened toward dusk."""
    c = Canvas(w, h)
    for name, sheet, y in (("sky_0", "bg_sky", 0), ("mountains_0", "bg_mountains", 40), ("hills_0", "bg_hills", 70)):
        layer = frame(sheet, name)
        c.blit(layer, 0, y - (layer.h - (h - y)) if sheet != "bg_sky" else 0)
    if dusk:
        c = c.map(lambda p: shade(p, 1 - 0.45 * dusk) if p else p)
    return c


def stills():
    w, h = 256, 144
    saucer, hero_idle, hero_run = frame("nlo", "fly_0"), frame("bramko", "idle_0"), frame("bramko", "run_1")
    # 1: the saucers come over the hills at dusk.
    a = backdrop(w, h, 0.6)
    for x, y in ((40, 20), (120, 8), (190, 30)):
        a.blit(saucer, x, y)
    # 2: Bramko watches from the hilltop.
    b = backdrop(w, h, 0.35)
    b.blit(saucer, 170, 14)
    b.blit(hero_idle.scaled(2), 60, 70)
    # 3: he runs off to the right, morning light.
    d = backdrop(w, h, 0.0)
    d.blit(hero_run.scaled(2), 110, 72)
    return [a, b, d]


def train():
    """A little red engine, facing right, with a black chimney and four wheels."""
    c = Canvas(96, 48)
    red, dark, black, gold = rgb("#d83a2a"), rgb("#8a1e16"), rgb("#242428"), rgb("#f0c040")
    c.rect(6, 18, 62, 20, red)          # boiler
    c.rect(6, 34, 84, 4, dark)          # frame
    c.rect(60, 8, 28, 28, red)          # cab
    c.rect(64, 12, 10, 10, rgb("#a8d8f0"))  # cab window
    c.rect(56, 6, 36, 4, dark)          # roof
    c.rect(14, 6, 8, 12, black)         # chimney
    c.rect(12, 4, 12, 3, black)
    c.rect(8, 22, 50, 2, gold)          # stripe
    c.poly([(0, 38), (6, 28), (6, 38)], black)  # cow-catcher
    for x in (16, 34, 62, 80):
        c.circle(x, 40, 6, black)
        c.circle(x, 40, 2, rgb("#9a9aa4"))
    c.outline(rgb("#1a0a08"))
    return c.flipped()  # it runs along its own x axis; the picture faces the way it goes when turned


def crusher():
    """A steel block with teeth underneath."""
    c = Canvas(48, 64)
    steel, shade_, teeth = rgb("#8c94a4"), rgb("#5c6474"), rgb("#d8dce4")
    c.rect(10, 0, 28, 12, shade_)     # the rod it hangs from
    c.rect(2, 12, 44, 40, steel)
    c.rect(2, 46, 44, 6, shade_)
    for x in range(2, 46, 8):
        c.poly([(x, 52), (x + 8, 52), (x + 4, 62)], teeth)
    for x, y in ((8, 18), (38, 18), (8, 40), (38, 40)):
        c.circle(x, y, 2, shade_)     # rivets
    c.outline(rgb("#20242c"))
    return c


def door():
    """The exit: a wooden door with a green lamp over it."""
    c = Canvas(40, 64)
    wood, dark = rgb("#9a6432"), rgb("#5e3a1a")
    c.rect(4, 12, 32, 52, dark)
    c.rect(7, 15, 26, 49, wood)
    for y in (24, 40, 56):
        c.rect(7, y, 26, 2, dark)
    c.circle(28, 42, 2, rgb("#f0c040"))
    c.circle(20, 6, 5, rgb("#50e070"))
    c.outline(rgb("#20140a"))
    return c


def main():
    title = Sheet("title", pixels_per_unit=32)
    title.add("logo", [logo("BRAMKO")])
    title.write(SPRITES)
    intro = Sheet("intro", pixels_per_unit=16)
    intro.add("still", stills())
    intro.write(SPRITES)
    hazards = Sheet("hazards", pixels_per_unit=32)
    hazards.add("train", [train()])
    hazards.add("crusher", [crusher()])
    hazards.add("door", [door()])
    hazards.write(SPRITES)
    print("wrote the title, intro and hazards sheets")


if __name__ == "__main__":
    main()
