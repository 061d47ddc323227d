"""Bullets and effects: shots, explosions, smoke, sparks."""

import math
import random

from pixelart import Canvas, Sheet, rgb
from sprites.common import FLASH_HOT, FLASH_MID, FLASH_OUT, INK, WHITE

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
# The flyer's egg: held in its claws, then dropped, tumbling. 12x12 frames.
# --------------------------------------------------------------------------------------------

EGG = rgb("#f4ecd8")
EGG_D = rgb("#c8b894")
EGG_SPOT = rgb("#8e4fd0")


def egg(tilt=0):
    c = Canvas(12, 12)
    c.ellipse(5.5, 6, 3.5, 4.5, EGG)
    c.ellipse(6.5, 7.5, 2, 2.5, EGG_D)
    c.ellipse(5, 5.5, 2.5, 3, EGG)
    c.set(4, 4, WHITE)
    c.set(6, 3, EGG_SPOT)
    c.set(4, 7, EGG_SPOT)
    c.outline(INK)
    return c.rotated(tilt) if tilt else c


def build_flyshot():
    sh = Sheet("flyshot")
    sh.add("held", [egg()])
    sh.add("egg", [egg(), egg(30), egg(60), egg(90)])
    return sh
