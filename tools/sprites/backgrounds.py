"""Backgrounds: sky, mountains, hills and clouds."""

import math
import random

from pixelart import Canvas, Sheet, rgb
from sprites.common import WHITE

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
