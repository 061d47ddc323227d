#!/usr/bin/env python3
"""The pictures of the menus and the intro: the game's name for the title screen and the intro's
three stills, composed from the level sheets so the intro looks like the game it leads into.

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


def main():
    title = Sheet("title", pixels_per_unit=32)
    title.add("logo", [logo("BRAMKO")])
    title.write(SPRITES)
    intro = Sheet("intro", pixels_per_unit=16)
    intro.add("still", stills())
    intro.write(SPRITES)
    print("wrote title and intro sheets")


if __name__ == "__main__":
    main()
