"""The flag pictures of the 32 languages, 48 x 32 pixels each, simplified so they read at button size."""

import math

from pixelart import Canvas, rgb

W, H = 48, 32
RED = rgb("#d52b1e")
WHITE = rgb("#ffffff")
BLUE = rgb("#0039a6")
NAVY = rgb("#012169")
GREEN = rgb("#009246")
YELLOW = rgb("#ffcd00")
BLACK = rgb("#1a1a1a")
ORANGE = rgb("#ff9933")
MAROON = rgb("#8d153a")
BORDER = rgb("#1a1020")


def stripes_h(c, colours, weights=None):
    weights = weights or [1] * len(colours)
    total, y = sum(weights), 0
    for col, wgt in zip(colours, weights):
        h = round(H * wgt / total) if col is not colours[-1] else H - y
        c.rect(0, y, W, h, col)
        y += h


def stripes_v(c, colours):
    x = 0
    for i, col in enumerate(colours):
        w = W // len(colours) if i < len(colours) - 1 else W - x
        c.rect(x, 0, w, H, col)
        x += w


def star(c, cx, cy, r, col, turn=-90):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.4
        a = math.radians(turn + i * 36)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.poly(pts, col)


def nordic(c, field, cross, inner=None):
    c.rect(0, 0, W, H, field)
    c.rect(13, 0, 8, H, cross)
    c.rect(0, 12, W, 8, cross)
    if inner:
        c.rect(15, 0, 4, H, inner)
        c.rect(0, 14, W, 4, inner)


def shield(c, x, y, w, h, col):
    c.rect(x, y, w, h - 3, col)
    c.poly([(x, y + h - 3), (x + w, y + h - 3), (x + w / 2, y + h + 1)], col)


def english(c):
    c.rect(0, 0, W, H, NAVY)
    c.thick_line(0, 0, W - 1, H - 1, 6, WHITE)
    c.thick_line(0, H - 1, W - 1, 0, 6, WHITE)
    c.thick_line(0, 0, W - 1, H - 1, 2, RED)
    c.thick_line(0, H - 1, W - 1, 0, 2, RED)
    c.rect(19, 0, 10, H, WHITE)
    c.rect(0, 11, W, 10, WHITE)
    c.rect(21, 0, 6, H, RED)
    c.rect(0, 13, W, 6, RED)


def korean(c):
    c.rect(0, 0, W, H, WHITE)
    c.ellipse(24, 16, 8, 8, BLUE)
    c.ellipse(24, 16, 8, 8, RED, ymax=15)
    for x, y in ((8, 6), (36, 6), (8, 22), (36, 22)):
        for k in range(3):
            c.rect(x, y + k * 2, 5, 1, BLACK)


def chinese(c):
    c.rect(0, 0, W, H, RED)
    star(c, 9, 9, 6, YELLOW)
    for x, y in ((18, 3), (21, 7), (21, 12), (18, 16)):
        star(c, x, y, 2, YELLOW)


def japanese(c):
    c.rect(0, 0, W, H, WHITE)
    c.circle(23.5, 15.5, 9, RED)


def portuguese(c):
    c.rect(0, 0, 19, H, rgb("#046a38"))
    c.rect(19, 0, W - 19, H, RED)
    c.ring(19, 16, 8, 5, YELLOW)
    shield(c, 16, 12, 6, 7, RED)


def bengali(c):
    c.rect(0, 0, W, H, rgb("#006a4e"))
    c.circle(21, 16, 9, rgb("#f42a41"))


def bosnian(c):
    c.rect(0, 0, W, H, rgb("#002395"))
    c.poly([(13, 0), (37, 0), (37, 24)], YELLOW)
    for k in range(6):
        star(c, 9 + k * 4.5, 3 + k * 4.5, 2, WHITE)


def catalan(c):
    c.rect(0, 0, W, H, YELLOW)
    for k in range(4):
        c.rect(0, 3 + k * 7, W, 4, RED)


def czech(c):
    stripes_h(c, [WHITE, RED])
    c.poly([(0, 0), (22, 16), (0, 32)], rgb("#11457e"))


def welsh(c):
    stripes_h(c, [WHITE, rgb("#00ab39")])
    c.ellipse(24, 17, 12, 6, RED)
    c.poly([(14, 12), (20, 6), (22, 12)], RED)
    c.poly([(30, 20), (38, 26), (34, 20)], RED)


def hindi(c):
    stripes_h(c, [ORANGE, WHITE, rgb("#138808")])
    c.ring(24, 16, 4, 3, NAVY)
    c.set(24, 16, NAVY)


def croatian(c):
    stripes_h(c, [RED, WHITE, rgb("#171796")])
    for y in range(4):
        for x in range(4):
            c.rect(18 + x * 3, 9 + y * 3, 3, 3, RED if (x + y) % 2 == 0 else WHITE)


def slovak(c):
    stripes_h(c, [WHITE, rgb("#0b4ea2"), rgb("#ee1c25")])
    shield(c, 10, 7, 12, 16, WHITE)
    shield(c, 11, 8, 10, 14, rgb("#ee1c25"))
    c.rect(15, 10, 2, 9, WHITE)
    c.rect(12, 12, 8, 2, WHITE)


def albanian(c):
    c.rect(0, 0, W, H, rgb("#e41e20"))
    c.ellipse(24, 16, 5, 8, BLACK)
    c.poly([(8, 8), (20, 12), (20, 18)], BLACK)
    c.poly([(40, 8), (28, 12), (28, 18)], BLACK)


def serbian(c):
    stripes_h(c, [rgb("#c6363c"), rgb("#0c4076"), WHITE])
    shield(c, 10, 8, 11, 14, RED)
    c.rect(14, 10, 3, 9, WHITE)
    c.rect(11, 13, 9, 3, WHITE)


def swahili(c):
    c.rect(0, 0, W, H, rgb("#1eb53a"))
    c.poly([(W, 0), (W, H), (0, H)], rgb("#00a3dd"))
    c.thick_line(0, H - 1, W - 1, 0, 9, YELLOW)
    c.thick_line(0, H - 1, W - 1, 0, 5, BLACK)


def tamil(c):
    c.rect(0, 0, W, H, rgb("#ffbe29"))
    c.rect(3, 3, 6, H - 6, rgb("#00534e"))
    c.rect(10, 3, 6, H - 6, rgb("#eb7400"))
    c.rect(18, 3, W - 21, H - 6, MAROON)
    c.ellipse(32, 16, 6, 8, rgb("#ffbe29"))


def thai(c):
    stripes_h(c, [rgb("#a51931"), WHITE, rgb("#2d2a4a"), WHITE, rgb("#a51931")], [1, 1, 2, 1, 1])


def turkish(c):
    c.rect(0, 0, W, H, rgb("#e30a17"))
    c.circle(17, 16, 8, WHITE)
    c.circle(19.5, 16, 6.5, rgb("#e30a17"))
    star(c, 28, 16, 4, WHITE, turn=180)


def vietnamese(c):
    c.rect(0, 0, W, H, rgb("#da251d"))
    star(c, 24, 16.5, 10, rgb("#ffff00"))


FLAGS = {
    "English": english,
    "French": lambda c: stripes_v(c, [rgb("#0055a4"), WHITE, rgb("#ef4135")]),
    "Spanish": lambda c: stripes_h(c, [rgb("#aa151b"), rgb("#f1bf00"), rgb("#aa151b")], [1, 2, 1]),
    "Italian": lambda c: stripes_v(c, [GREEN, WHITE, rgb("#ce2b37")]),
    "German": lambda c: stripes_h(c, [BLACK, rgb("#dd0000"), YELLOW]),
    "Korean": korean,
    "Chinese": chinese,
    "Japanese": japanese,
    "Russian": lambda c: stripes_h(c, [WHITE, rgb("#0039a6"), rgb("#d52b1e")]),
    "Portuguese": portuguese,
    "Polish": lambda c: stripes_h(c, [WHITE, rgb("#dc143c")]),
    "Bengali": bengali,
    "Bosnian": bosnian,
    "Catalan": catalan,
    "Czech": czech,
    "Welsh": welsh,
    "Danish": lambda c: nordic(c, rgb("#c8102e"), WHITE),
    "Finnish": lambda c: nordic(c, WHITE, rgb("#002f6c")),
    "Hindi": hindi,
    "Croatian": croatian,
    "Hungarian": lambda c: stripes_h(c, [rgb("#ce2939"), WHITE, rgb("#477050")]),
    "Indonesian": lambda c: stripes_h(c, [rgb("#ce1126"), WHITE]),
    "Dutch": lambda c: stripes_h(c, [rgb("#ae1c28"), WHITE, rgb("#21468b")]),
    "Slovak": slovak,
    "Albanian": albanian,
    "Serbian": serbian,
    "Swedish": lambda c: nordic(c, rgb("#006aa7"), rgb("#fecc00")),
    "Swahili": swahili,
    "Tamil": tamil,
    "Thai": thai,
    "Turkish": turkish,
    "Vietnamese": vietnamese,
}


def draw_flag(language):
    c = Canvas(W, H)
    FLAGS[language](c)
    # A dark edge keeps white flags apart from a white panel.
    c.frame_rect(0, 0, W, H, BORDER)
    return c
