"""What every sheet shares: the content folders, the outline ink and the flashes."""

import os

from pixelart import Canvas, rgb

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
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


# The hero's gun; the armed enemies carry the same metal.
GUN = rgb("#3b4050")
GUN_L = rgb("#8a92a4")


# Poses every upright figure shares on its way down.

def kneel(c, knee_row=22, drop=4):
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


def lay_down(c):
    """The figure turned onto its back, lying on the frame's bottom row, centred."""
    sq = Canvas(max(c.w, c.h), max(c.w, c.h))
    sq.blit(c, (sq.w - c.w) // 2, (sq.h - c.h) // 2)
    rot = sq.rotated90(3)
    bb = rot.bbox()
    out = Canvas(c.w, c.h)
    out.blit(rot, (c.w - (bb[2] - bb[0])) // 2 - bb[0], c.h - bb[3])
    return out
