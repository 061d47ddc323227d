"""The on-screen controls, icons, panels, slider and bars."""

import math

from pixelart import Canvas, Sheet, rgb
from sprites.common import WHITE

# --------------------------------------------------------------------------------------------
# UI: on-screen control buttons, icons, panel, slider, bars and a 1x1 white pixel.
# --------------------------------------------------------------------------------------------

UI_DARK = rgb("#1e2036", 170)
UI_RIM = rgb("#ffffff", 210)
UI_GLYPH = rgb("#ffffff")
UI_GLYPH_EDGE = rgb("#1a1020", 230)


def rounded_rect(c, x, y, w, h, r, col):
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            dx = max(x + r - xx - 0.5, 0, xx + 0.5 - (x + w - r))
            dy = max(y + r - yy - 0.5, 0, yy + 0.5 - (y + h - r))
            if dx * dx + dy * dy <= r * r:
                c.set(xx, yy, col)


def ui_button(round_, pressed):
    c = Canvas(64, 64)
    fill = UI_DARK if not pressed else rgb("#3a4070", 200)
    if round_:
        c.circle(31.5, 31.5, 31, UI_RIM)
        c.circle(31.5, 31.5, 28, fill)
        c.ring(31.5, 31.5 + (1 if pressed else 0), 27, 25.5, rgb("#ffffff", 60 if not pressed else 30))
    else:
        rounded_rect(c, 0, 0, 64, 64, 10, UI_RIM)
        rounded_rect(c, 3, 3, 58, 58, 8, fill)
        rounded_rect(c, 5, 5 + (1 if pressed else 0), 54, 3, 2, rgb("#ffffff", 50))
    return c


def glyph(draw):
    c = Canvas(32, 32)
    draw(c)
    c.outline(UI_GLYPH_EDGE)
    return c


def g_arrow(right):
    def d(c):
        pts = [(6, 16), (16, 6), (16, 12), (26, 12), (26, 20), (16, 20), (16, 26)]
        if right:
            pts = [(32 - x, y) for x, y in pts]
        c.poly(pts, UI_GLYPH)
    return glyph(d)


def g_jump(c):
    c.poly([(16, 4), (27, 15), (21, 15), (21, 27), (11, 27), (11, 15), (5, 15)], UI_GLYPH)


def g_fire(c):
    c.ring(15.5, 15.5, 11, 8.5, UI_GLYPH)
    c.rect(15, 2, 2, 9, UI_GLYPH)
    c.rect(15, 21, 2, 9, UI_GLYPH)
    c.rect(2, 15, 9, 2, UI_GLYPH)
    c.rect(21, 15, 9, 2, UI_GLYPH)
    c.circle(15.5, 15.5, 2, UI_GLYPH)


def g_head(c):
    # a capped head ramming forward with impact lines
    c.circle(14, 17, 8, UI_GLYPH)
    c.ellipse(13.5, 14, 9, 6, UI_GLYPH, ymax=14)
    c.rect(14, 12, 9, 3, UI_GLYPH)
    c.rect(16, 15, 2, 3, rgb("#1a1020", 230))
    for y, L in ((8, 4), (17, 5), (26, 4)):
        c.rect(26, y, L if 26 + L < 32 else 31 - 26, 2, UI_GLYPH)


def g_pause(c):
    c.rect(8, 6, 6, 20, UI_GLYPH)
    c.rect(18, 6, 6, 20, UI_GLYPH)


def g_play(c):
    c.poly([(9, 5), (26, 16), (9, 27)], UI_GLYPH)


def g_restart(c):
    c.ring(15.5, 16.5, 11, 7.5, UI_GLYPH)
    for y in range(0, 16):
        for x in range(16, 32):
            if y < 14 and x > 15 and x - 16 < 14 - y:
                c.set(x, y, None)
    c.poly([(15, 1), (24, 7), (15, 12)], UI_GLYPH)


def g_home(c):
    c.poly([(16, 4), (29, 16), (3, 16)], UI_GLYPH)
    c.rect(7, 15, 18, 13, UI_GLYPH)
    c.rect(13, 20, 6, 8, None)


def g_settings(c):
    for k in range(8):
        a = k * math.tau / 8
        c.thick_line(15.5, 15.5, 15.5 + math.cos(a) * 12, 15.5 + math.sin(a) * 12, 4, UI_GLYPH)
    c.circle(15.5, 15.5, 9, UI_GLYPH)
    c.circle(15.5, 15.5, 3.5, None)


def g_speaker(c):
    c.rect(4, 12, 6, 8, UI_GLYPH)
    c.poly([(9, 12), (17, 5), (17, 27), (9, 20)], UI_GLYPH)


def g_sound_on(c):
    g_speaker(c)
    c.ring(17, 16, 8, 6.5, UI_GLYPH)
    c.ring(17, 16, 13, 11.5, UI_GLYPH)
    c.rect(0, 0, 19, 32, None)
    g_speaker(c)


def g_sound_off(c):
    g_speaker(c)
    c.thick_line(20, 11, 28, 21, 3, UI_GLYPH)
    c.thick_line(20, 21, 28, 11, 3, UI_GLYPH)


def g_close(c):
    c.thick_line(7, 7, 24, 24, 5, UI_GLYPH)
    c.thick_line(7, 24, 24, 7, 5, UI_GLYPH)


def panel(dark):
    c = Canvas(96, 96)
    if dark:
        rounded_rect(c, 0, 0, 96, 96, 10, rgb("#ffffff", 200))
        rounded_rect(c, 3, 3, 90, 90, 8, rgb("#1e2036", 220))
    else:
        rounded_rect(c, 0, 0, 96, 96, 10, rgb("#5a3420"))
        rounded_rect(c, 4, 4, 88, 88, 7, rgb("#f4e8c8"))
        rounded_rect(c, 4, 4, 88, 4, 3, rgb("#fffbea"))
        rounded_rect(c, 4, 86, 88, 6, 3, rgb("#d8c498"))
    return c


def build_ui():
    sh = Sheet("ui")
    sh.add("button_round", [ui_button(True, False), ui_button(True, True)])
    sh.add("button_square", [ui_button(False, False), ui_button(False, True)])
    sh.add("arrow_left", [g_arrow(False)])
    sh.add("arrow_right", [g_arrow(True)])
    for name, fn in (("jump", g_jump), ("fire", g_fire), ("head", g_head), ("pause", g_pause), ("play", g_play),
                     ("restart", g_restart), ("home", g_home), ("settings", g_settings), ("sound_on", g_sound_on),
                     ("sound_off", g_sound_off), ("close", g_close)):
        sh.add(name, [glyph(fn)])
    sh.add("panel", [panel(False), panel(True)])
    bar = Canvas(128, 16)
    rounded_rect(bar, 0, 2, 128, 12, 6, rgb("#ffffff", 200))
    rounded_rect(bar, 2, 4, 124, 8, 4, rgb("#1e2036", 220))
    sh.add("slider_bar", [bar])
    fill = Canvas(128, 16)
    rounded_rect(fill, 2, 4, 124, 8, 4, rgb("#ffc83c"))
    rounded_rect(fill, 4, 5, 120, 2, 1, rgb("#fff0a0"))
    sh.add("slider_fill", [fill])
    knob = Canvas(24, 24)
    knob.circle(11.5, 11.5, 11, rgb("#1a1020"))
    knob.circle(11.5, 11.5, 9.5, rgb("#f4f4f8"))
    knob.circle(10, 10, 4, WHITE)
    knob.ring(11.5, 11.5, 9.5, 8, rgb("#b8bccc"))
    sh.add("slider_knob", [knob])
    toggles = []
    for on in (False, True):
        t = Canvas(32, 32)
        rounded_rect(t, 2, 2, 28, 28, 5, rgb("#ffffff", 220))
        rounded_rect(t, 5, 5, 22, 22, 3, rgb("#1e2036", 220))
        if on:
            t.thick_line(9, 16, 14, 21, 3, rgb("#5ce05c"))
            t.thick_line(14, 21, 23, 10, 3, rgb("#5ce05c"))
        toggles.append(t)
    sh.add("toggle", toggles)
    hp_bg = Canvas(96, 12)
    rounded_rect(hp_bg, 0, 0, 96, 12, 4, rgb("#1a1020", 230))
    rounded_rect(hp_bg, 2, 2, 92, 8, 3, rgb("#4a2a2a", 230))
    hp_fill = Canvas(96, 12)
    rounded_rect(hp_fill, 2, 2, 92, 8, 3, rgb("#e03a3a"))
    rounded_rect(hp_fill, 3, 3, 90, 2, 1, rgb("#ff9a8a"))
    sh.add("hp_bar", [hp_bg])
    sh.add("hp_fill", [hp_fill])
    px = Canvas(1, 1)
    px.set(0, 0, WHITE)
    sh.add("white", [px])
    return sh
