"""The playground's characters and props: a green lizard runner, a blue robot with a blaster, a
spring frog that only jumps, two cats (ginger and grey), the gunner with his turning arm, targets,
fire, water, a height ruler and the station signs, lettered in a 5x7 pixel font."""

from pixelart import Canvas, Sheet, rgb, shade
from sprites.common import INK, hit_flash, muzzle_flash, red_flash

S = 32  # one unit at 32 pixels per unit

LIZARD = rgb("#4caf50")
LIZARD_D = rgb("#2e7d32")
BELLY = rgb("#c5e1a5")
ROBOT = rgb("#4f7fd8")
ROBOT_D = rgb("#2a4a90")
VISOR = rgb("#ffe066")
FROG = rgb("#9ccc3c")
FROG_D = rgb("#5d8a1c")
SPRING = rgb("#b0b8c8")
GINGER = rgb("#f08c28")
GINGER_D = rgb("#b05a10")
GREY = rgb("#9aa0aa")
GREY_D = rgb("#5c626c")
EYE = rgb("#ffffff")
PUPIL = rgb("#101010")
STEEL = rgb("#3c4250")
STEEL_L = rgb("#8a92a4")
COAT = rgb("#8d5a3a")
SKIN = rgb("#f0c8a0")
BOARD = rgb("#c89a5a")
BOARD_D = rgb("#7a5428")
LETTER = rgb("#2a1a10")

# --------------------------------------------------------------------------------------------
# A 5x7 font: each glyph is seven rows of five columns, '#' inked.
# --------------------------------------------------------------------------------------------

FONT = {
    "A": ".###.#...##...#######...##...##...#", "B": "####.#...#####.#...##...##...#####.",
    "C": ".###.#...##....#....#....#...#.###.", "D": "####.#...##...##...##...##...#####.",
    "E": "######....####.#....#....#....#####", "F": "######....####.#....#....#....#....",
    "G": ".###.#...##....#.####...##...#.###.", "H": "#...##...#######...##...##...##...#",
    "I": ".###...#....#....#....#....#...###.", "J": "..###...#....#....#....##...#.###..",
    "K": "#...##..#.###..#.#..#..#.#...##...#", "L": "#....#....#....#....#....#....#####",
    "M": "#...###.###.#.##...##...##...##...#", "N": "#...###..##.#.##..###...##...##...#",
    "O": ".###.#...##...##...##...##...#.###.", "P": "####.#...##...#####.#....#....#....",
    "Q": ".###.#...##...##...##.#.##..#..##.#", "R": "####.#...##...#####.#.#..#..#.#...#",
    "S": ".###.#...##.....###.....##...#.###.", "T": "#####..#....#....#....#....#....#..",
    "U": "#...##...##...##...##...##...#.###.", "V": "#...##...##...##...##...#.#.#...#..",
    "W": "#...##...##...##...##.#.###.###...#", "X": "#...##...#.#.#...#...#.#.#...##...#",
    "Y": "#...##...#.#.#...#....#....#....#..", "Z": "#####....#...#...#...#...#....#####",
    "0": ".###.#...##..###.#.###..##...#.###.", "1": "..#...##....#....#....#....#...###.",
    "2": ".###.#...#....#...#...#...#....#####", "3": ".###.#...#....#..##.....##...#.###.",
    "4": "...#...##..#.#.#..#.#####...#....#.", "5": "######....####.....#....##...#.###.",
    "6": ".###.#....#....####.#...##...#.###.", "7": "#####....#...#...#...#....#....#...",
    "8": ".###.#...##...#.###.#...##...#.###.", "9": ".###.#...##...#.####....#....#.###.",
    " ": "." * 35, ":": "......##...##.......##...##........", "-": "...............###...............",
    "+": ".......#....#..#####..#....#.......", ".": "..............................##...",
    ",": ".........................##...#...#.", "/": "....#...#...#...#...#...#....#....",
    "!": "..#....#....#....#....#.........#..", "(": "...#...#...#....#....#.....#.....#.",
    ")": ".#.....#.....#....#....#...#...#...",
}
GLYPH_W, GLYPH_H = 5, 7


def letter(c, ch, x, y, col):
    rows = FONT[ch]
    for i, cell in enumerate(rows):
        if cell == "#":
            c.set(x + i % GLYPH_W, y + i // GLYPH_W, col)


def text(c, line, x, y, col):
    for i, ch in enumerate(line):
        letter(c, ch, x + i * (GLYPH_W + 1), y, col)


def text_width(line):
    return len(line) * (GLYPH_W + 1) - 1


def sign(lines):
    """A wooden board on a post with the lines lettered on it, the first one as its title."""
    w = max(text_width(l) for l in lines) + 8
    h = len(lines) * (GLYPH_H + 2) + 6
    post = 6
    c = Canvas(w, h + post)
    c.rect(w // 2 - 1, h, 3, post, BOARD_D)
    c.rect(0, 0, w, h, BOARD)
    c.frame_rect(0, 0, w, h, BOARD_D)
    for i, line in enumerate(lines):
        x = (w - text_width(line)) // 2 if i == 0 else 4
        text(c, line, x, 4 + i * (GLYPH_H + 2), rgb("#7a1010") if i == 0 else LETTER)
    return c


SIGNS = [
    ["1 RUNNER", "ARROWS: RUN", "SPACE: JUMP"],
    ["2 MOVER", "ARROWS: RUN", "UP: JUMP", "UP IN THE AIR:", "JUMP AGAIN", "LEFT MOUSE:", "FIRE POSE"],
    ["3 JUMPER", "UP: JUMP", "UP IN THE AIR:", "ONE MORE"],
    ["4 CAT", "ARROWS: WALK", "SHIFT: RUN", "DOWN+RUN: SLIDE", "UP: JUMP", "FIRE: -1 LIFE", "WATER: DEAD"],
    ["5 CAT TOO", "ARROWS: WALK", "SHIFT: RUN", "DOWN+RUN: SLIDE", "UP: JUMP", "FIRE: -1 LIFE", "WATER: DEAD"],
    ["6 GUN", "MOUSE: AIM", "RIGHT MOUSE:", "FIRE", "R: RELOAD"],
    ["PLAYGROUND", "ALL SIX AT ONCE", "ESC: PAUSE", "AGAIN: RESTART"],
]


def build_proto_signs():
    sh = Sheet("proto_signs", pixels_per_unit=16)
    sh.add("sign", [sign(lines) for lines in SIGNS])
    return sh

# --------------------------------------------------------------------------------------------
# Characters, facing right, standing on the frame's bottom row.
# --------------------------------------------------------------------------------------------


def eye(c, x, y):
    c.rect(x, y, 3, 3, EYE)
    c.set(x + 2, y + 1, PUPIL)


def lizard(step=0, air=0):
    c = Canvas(S, S)
    # Tail, body, head, legs.
    c.thick_line(4, 22 - air, 11, 20, 3, LIZARD_D)
    c.ellipse(16, 20, 7, 5, LIZARD)
    c.ellipse(16, 22, 5, 2, BELLY)
    c.ellipse(23, 14, 5, 4, LIZARD)
    eye(c, 23, 11)
    c.rect(26, 16, 3, 1, LIZARD_D)
    for side, phase in ((-1, step), (1, -step)):
        x = 16 + side * 4 + phase * 2
        top = 24
        c.thick_line(16 + side * 3, top, x, 31 - air, 2, LIZARD_D)
    c.outline(INK)
    return c


def robot(step=0, air=0, flash=0):
    c = Canvas(S, S)
    for side, phase in ((-1, step), (1, -step)):
        x = 15 + side * 3 + phase * 2
        c.rect(x - 1, 23, 3, 8 - air, ROBOT_D)
        c.rect(x - 2, 30 - air, 5, 2, STEEL)
    c.rect(9, 12, 13, 12, ROBOT)
    c.rect(9, 22, 13, 2, ROBOT_D)
    c.rect(10, 4, 11, 8, ROBOT)
    c.rect(14, 6, 7, 3, VISOR)
    c.set(15, 3, STEEL_L)
    c.rect(15, 1, 1, 3, STEEL_L)
    # The blaster held forward.
    c.rect(17, 15, 10, 4, STEEL)
    c.rect(25, 16, 3, 2, STEEL_L)
    c.outline(INK)
    if flash:
        muzzle_flash(c, 29, 17, flash)
    return c


def frog(squash=0, lift=0):
    c = Canvas(S, S)
    base = 31 - lift
    # The spring under it.
    for i in range(3 - squash):
        c.rect(12, base - 2 - i * 2, 9, 1, SPRING)
    top = base - 6 + squash * 2
    c.ellipse(16, top - 5, 9, 6 - squash, FROG)
    c.ellipse(16, top - 3, 6, 2, shade(FROG, 1.3))
    eye(c, 10, top - 13 + squash)
    eye(c, 19, top - 13 + squash)
    c.rect(12, top - 4, 8, 1, FROG_D)
    c.outline(INK)
    return c


def cat(fur, dark, step=0, air=0, stretch=0, low=0):
    c = Canvas(S, S)
    body_y = 22 + low
    c.thick_line(6, body_y - 2, 2, body_y - 8 - air, 2, dark)  # the tail, up
    c.ellipse(15, body_y, 8 + stretch, 4 - low // 2, fur)
    c.rect(10, body_y - 2, 2, 3, dark)
    c.rect(14, body_y - 3, 2, 3, dark)
    hx = 24 + stretch
    c.ellipse(hx, body_y - 5 + low, 5, 4, fur)
    c.poly([(hx - 4, body_y - 8 + low), (hx - 2, body_y - 12 + low), (hx - 1, body_y - 8 + low)], fur)
    c.poly([(hx + 1, body_y - 8 + low), (hx + 3, body_y - 12 + low), (hx + 4, body_y - 8 + low)], fur)
    c.set(hx + 1, body_y - 6 + low, PUPIL)
    c.set(hx + 4, body_y - 4 + low, rgb("#e06080"))
    if not low:
        for side, phase in ((-1, step), (1, -step)):
            x = 15 + side * 5 + phase * 2
            c.rect(x, body_y + 3, 2, 6 - air, dark)
    c.outline(INK)
    return c


def cat_states(sh, fur, dark):
    sh.add("idle", [cat(fur, dark), cat(fur, dark, air=1)])
    sh.add("walk", [cat(fur, dark, step=s) for s in (1, 0, -1, 0)])
    sh.add("run", [cat(fur, dark, step=s * 2, stretch=2) for s in (1, 0, -1, 0)])
    sh.add("jump", [cat(fur, dark, air=2, stretch=1)])
    sh.add("fall", [cat(fur, dark, air=3)])
    sh.add("slide", [cat(fur, dark, low=4, stretch=3), cat(fur, dark, low=4, stretch=2)])
    sh.add("hurt", [red_flash(cat(fur, dark, air=1)), hit_flash(cat(fur, dark))])
    dead = cat(fur, dark, low=4)
    sh.add("dead", [dead, dead.flipped_v().drop_to_bottom(), shade_canvas(dead.flipped_v().drop_to_bottom())])


def shade_canvas(c):
    return c.map(lambda p: None if p is None else shade(p, 0.6))


def build_proto_runner():
    sh = Sheet("proto_runner")
    sh.add("idle", [lizard(), lizard(air=1)])
    sh.add("run", [lizard(step=s) for s in (2, 0, -2, 0)])
    sh.add("jump", [lizard(air=3)])
    sh.add("fall", [lizard(air=1, step=1)])
    return sh


def build_proto_mover():
    sh = Sheet("proto_mover")
    sh.add("idle", [robot(), robot(air=1)])
    sh.add("run", [robot(step=s) for s in (2, 0, -2, 0)])
    sh.add("jump", [robot(air=3)])
    sh.add("fall", [robot(air=1, step=1)])
    sh.add("fire", [robot(flash=4), robot(flash=2)])
    sh.add("run_fire", [robot(step=s, flash=3 + (s == 0)) for s in (2, 0, -2, 0)])
    sh.add("jump_fire", [robot(air=3, flash=4)])
    return sh


def build_proto_jumper():
    sh = Sheet("proto_jumper")
    sh.add("bounce", [frog(), frog(squash=1), frog(), frog(lift=1)])
    return sh


def build_proto_cats():
    ginger, grey = Sheet("proto_cat"), Sheet("proto_cat2")
    cat_states(ginger, GINGER, GINGER_D)
    cat_states(grey, GREY, GREY_D)
    return [ginger, grey]


def gunner(blink=False):
    c = Canvas(S, S)
    c.rect(11, 24, 4, 8, STEEL)
    c.rect(17, 24, 4, 8, STEEL)
    c.rect(10, 12, 12, 13, COAT)
    c.ellipse(16, 7, 5, 5, SKIN)
    c.rect(11, 2, 11, 3, rgb("#304030"))
    if not blink:
        c.set(18, 7, PUPIL)
    c.outline(INK)
    return c


def gun_arm():
    """The arm with its pistol, pointing right from the shoulder at the frame's left edge."""
    c = Canvas(24, 8)
    c.rect(0, 2, 10, 4, COAT)
    c.rect(9, 2, 3, 4, SKIN)
    c.rect(11, 1, 11, 3, STEEL)
    c.rect(12, 4, 3, 3, STEEL)
    c.rect(20, 1, 2, 2, STEEL_L)
    c.outline(INK)
    return c


def target(hit=False):
    c = Canvas(S, S)
    for r, col in ((13, rgb("#ffffff")), (10, rgb("#e03030")), (7, rgb("#ffffff")), (4, rgb("#e03030"))):
        c.circle(16, 16, r, col)
    c.outline(INK)
    return hit_flash(c) if hit else c


def fire(i):
    c = Canvas(S, S)
    sway = (-1, 1, 0)[i]
    c.ellipse(16, 24, 9, 7, rgb("#ff5a1c"))
    c.poly([(8, 24), (16 + sway * 2, 6 + i), (24, 24)], rgb("#ff8a1c"))
    c.ellipse(16, 25, 5, 4, rgb("#ffd23c"))
    c.poly([(12, 25), (16 - sway, 14), (20, 25)], rgb("#fff0a0"))
    return c


def water(i):
    c = Canvas(S, 16)
    c.rect(0, 2, S, 14, rgb("#2a70d0", 220))
    for x in range(0, S, 8):
        c.rect((x + i * 4) % S, 2, 4, 1, rgb("#a0d0ff"))
    return c


def ruler():
    """Six units tall, a tick each half unit and the units numbered, 0 at the bottom."""
    h = 6 * S
    c = Canvas(16, h)
    c.rect(0, 0, 4, h, rgb("#f0e8d0"))
    c.frame_rect(0, 0, 4, h, BOARD_D)
    for k in range(13):
        y = h - 1 - k * S // 2
        c.rect(0, max(y, 0), 4 if k % 2 else 7, 1, LETTER)
        if k % 2 == 0 and 0 < k:
            letter(c, str(k // 2), 9, max(y - 3, 0), LETTER)
    return c


def bullet():
    c = Canvas(8, 8)
    c.ellipse(4, 4, 3, 2, rgb("#ffd23c"))
    c.rect(5, 3, 2, 2, rgb("#fff0a0"))
    c.outline(INK)
    return c


def build_proto_props():
    sh = Sheet("proto_props")
    sh.add("gunner", [gunner(), gunner(), gunner(), gunner(blink=True)])
    sh.add("arm", [gun_arm()])
    sh.add("bullet", [bullet()])
    sh.add("target", [target(), target(hit=True)])
    sh.add("fire", [fire(i) for i in range(3)])
    sh.add("water", [water(i) for i in range(2)])
    sh.add("ruler", [ruler()])
    return sh


def build_proto_sheets():
    return [build_proto_runner(), build_proto_mover(), build_proto_jumper()] + build_proto_cats() + [
        build_proto_props(), build_proto_signs()]

# --------------------------------------------------------------------------------------------
# Animation controllers
# --------------------------------------------------------------------------------------------


def _ctl():
    from sprites.controllers import cond, locomotion, off, on, param, state, transition
    return cond, locomotion, off, on, param, state, transition


def runner_controller():
    cond, locomotion, off, on, param, state, _ = _ctl()
    sh = "proto_runner"
    return {
        "parameters": [param("Ground", "bool"), param("vSpeed", "float"), param("Speed", "float")],
        "defaultState": "idle",
        "states": [state("idle", sh, "idle", 2, 3, True), state("run", sh, "run", 4, 12, True),
                   state("jump", sh, "jump", 1, 8, True), state("fall", sh, "fall", 1, 8, True)],
        "transitions": locomotion([
            ("idle", [[on("Ground"), cond("Speed", "less", 0.1)]]),
            ("run", [[on("Ground"), cond("Speed", "greater", 0.1)]]),
            ("jump", [[off("Ground"), cond("vSpeed", "greater", 0)]]),
            ("fall", [[off("Ground"), cond("vSpeed", "less", 0)]]),
        ]),
    }


def mover_controller():
    cond, locomotion, off, on, param, state, _ = _ctl()
    sh = "proto_mover"
    # PlayerMove sets the firing flags and "fall"; PlayerAnim sets "isJumping" and "speed".
    params = [param(n, "bool") for n in ("idle_fire", "jump_fire", "run_fire", "fall", "isJumping")]
    params.append(param("speed", "float"))
    still, moving = cond("speed", "less", 0.1), cond("speed", "greater", 0.1)
    return {
        "parameters": params,
        "defaultState": "idle",
        "states": [state("idle", sh, "idle", 2, 3, True), state("run", sh, "run", 4, 12, True),
                   state("jump", sh, "jump", 1, 8, True), state("fall", sh, "fall", 1, 8, True),
                   state("fire", sh, "fire", 2, 12, True), state("run_fire", sh, "run_fire", 4, 12, True),
                   state("jump_fire", sh, "jump_fire", 1, 8, True)],
        "transitions": locomotion([
            ("jump_fire", [[on("isJumping"), on("jump_fire")]]),
            ("jump", [[on("isJumping"), off("jump_fire"), off("fall")]]),
            ("fall", [[on("isJumping"), off("jump_fire"), on("fall")]]),
            ("run_fire", [[off("isJumping"), on("idle_fire"), moving]]),
            ("fire", [[off("isJumping"), on("idle_fire"), still]]),
            ("run", [[off("isJumping"), off("idle_fire"), moving]]),
            ("idle", [[off("isJumping"), off("idle_fire"), still]]),
        ]),
    }


def jumper_controller():
    _, _, _, _, _, state, _ = _ctl()
    # DoubleJump drives no animation: the frog bounces on its spring all the time.
    return {"parameters": [], "defaultState": "bounce",
            "states": [state("bounce", "proto_jumper", "bounce", 4, 6, True)], "transitions": []}


def cat_controller(sheet, running, falling):
    cond, locomotion, off, on, param, state, transition = _ctl()
    flags = ["isWalking", running, "isJumping", falling, "isSliding"]
    params = [param(n, "bool") for n in flags] + [param("isHurting", "trigger"), param("isDead", "trigger")]
    moving = ["idle", "walk", "run", "jump", "fall", "slide"]
    trans = locomotion([
        ("slide", [[on("isSliding")]]),
        ("jump", [[off("isSliding"), on("isJumping")]]),
        ("fall", [[off("isSliding"), off("isJumping"), on(falling)]]),
        ("run", [[off("isSliding"), off("isJumping"), off(falling), on(running)]]),
        ("walk", [[off("isSliding"), off("isJumping"), off(falling), off(running), on("isWalking")]]),
        ("idle", [[off("isSliding"), off("isJumping"), off(falling), off(running), off("isWalking")]]),
    ])
    # A hurt plays through and hands back to standing; death is for good.
    trans += [transition(s, "hurt", [cond("isHurting", "trigger")]) for s in moving]
    trans += [transition(s, "dead", [cond("isDead", "trigger")]) for s in moving + ["hurt"]]
    trans.append(transition("hurt", "idle", [], exit_time=1.0))
    return {
        "parameters": params,
        "defaultState": "idle",
        "states": [state("idle", sheet, "idle", 2, 3, True), state("walk", sheet, "walk", 4, 8, True),
                   state("run", sheet, "run", 4, 14, True), state("jump", sheet, "jump", 1, 8, True),
                   state("fall", sheet, "fall", 1, 8, True), state("slide", sheet, "slide", 2, 8, True),
                   state("hurt", sheet, "hurt", 2, 8, False), state("dead", sheet, "dead", 3, 6, False)],
        "transitions": trans,
    }


def _loop(sheet, prefix, count, fps):
    _, _, _, _, _, state, _ = _ctl()
    return {"parameters": [], "defaultState": prefix, "states": [state(prefix, sheet, prefix, count, fps, True)],
            "transitions": []}


PROTO_CONTROLLERS = {
    "ProtoRunner": runner_controller,
    "ProtoMover": mover_controller,
    "ProtoJumper": jumper_controller,
    "ProtoCat": lambda: cat_controller("proto_cat", "isRunning", "isFalling"),
    "ProtoCat2": lambda: cat_controller("proto_cat2", "run", "fall"),
    "ProtoGunner": lambda: _loop("proto_props", "gunner", 4, 3),
    "ProtoFire": lambda: _loop("proto_props", "fire", 3, 10),
    "ProtoWater": lambda: _loop("proto_props", "water", 2, 3),
}
