"""The second boss and its arena's machines: the crimson siege walker with its fan gun and bomb
satchel, the first group's wall cannons, the second group's ceiling droppers, their shots and bombs,
and the arena's exit laser with its warning lamp."""

from pixelart import Canvas, Sheet, rgb, shade
from sprites.common import INK, hit_flash, muzzle_flash, red_flash
from sprites.shots import explosion_frame

ARMOUR = rgb("#c02868")
ARMOUR_D = rgb("#7a1440")
ARMOUR_L = rgb("#f06a9a")
TRIM = rgb("#e0b040")
STEEL = rgb("#3c4250")
STEEL_L = rgb("#7c8496")
VISOR = rgb("#40f0e0")
BOMB = rgb("#22222a")
FUSE = rgb("#ffb020")

S = 64  # the walker's frames: two units square


def walker(step=0, arm=0, flash=0, satchel_open=False, visor=VISOR, sink=0):
    """The walker facing right: two thick legs, a round armoured hull, the fan gun on its right arm."""
    c = Canvas(S, S)
    hip = 40 + sink
    for side, phase in ((-1, step), (1, -step)):
        lx = 32 + side * 8 + phase * 3
        c.thick_line(32 + side * 6, hip, lx, 58, 7, STEEL)
        c.rect(lx - 6, 57, 12, 6, ARMOUR_D)
        c.rect(lx - 6, 57, 12, 1, ARMOUR)
    c.ellipse(32, 30 + sink, 17, 14, ARMOUR)
    c.ellipse(28, 24 + sink, 9, 5, ARMOUR_L)
    c.rect(15, 36 + sink, 34, 3, ARMOUR_D)
    c.rect(15, 35 + sink, 34, 1, TRIM)
    c.rect(24, 20 + sink, 18, 6, STEEL)
    c.rect(26, 22 + sink, 14, 2, visor)
    c.rect(12, 26 + sink, 7, 10, BOMB if not satchel_open else shade(BOMB, 1.6))
    c.rect(12, 26 + sink, 7, 2, TRIM)
    # The fan gun: three stacked barrels on the right arm.
    gy = 40 + sink - arm
    c.rect(44, gy - 4, 10, 9, STEEL)
    for i in range(3):
        c.rect(52, gy - 3 + i * 3, 10 - (i == 1), 2, STEEL_L)
    c.outline(INK)
    if flash:
        muzzle_flash(c, S - 8, gy, flash)
    if satchel_open:
        c.circle(10, 24 + sink, 4, BOMB)
        c.set(12, 19 + sink, FUSE)
        c.set(13, 18 + sink, rgb("#fff0a0"))
    return c


def blast_over(c, i, cx, cy, size=40):
    b = explosion_frame(i, size=size, seed=23)
    c.blit(b, cx - size // 2, cy - size // 2)
    return c


def build_boss2():
    sh = Sheet("boss2")
    sh.add("idle", [walker(), walker(sink=1), walker(sink=1, visor=shade(VISOR, 0.7)), walker()])
    sh.add("walk", [walker(step=1), walker(step=0, sink=1), walker(step=-1), walker(step=0, sink=1)])
    sh.add("attack", [walker(arm=2, flash=2), walker(arm=1, flash=1), walker()])
    sh.add("bomb", [walker(satchel_open=True), walker(satchel_open=True, arm=-2),
                    blast_over(walker(), 1, 12, 26, 32), blast_over(walker(), 3, 12, 26, 32)])
    sh.add("hit", [hit_flash(walker()), red_flash(walker(sink=1))])
    dead = [walker(visor=rgb("#204040"), sink=k) for k in (0, 3, 6, 9, 12)]
    sh.add("die", [blast_over(dead[0], 1, 32, 30), blast_over(dead[1], 2, 26, 26), blast_over(dead[2], 3, 38, 32),
                   blast_over(dead[3], 4, 30, 36), dead[4]])
    return sh


# --------------------------------------------------------------------------------------------
# The turrets: a wall cannon on its bracket (first group) and a ceiling dropper (second group).
# --------------------------------------------------------------------------------------------

CANNON = rgb("#d08a2c")
CANNON_D = rgb("#7a4c14")
DROPPER = rgb("#3aa0e8")
DROPPER_D = rgb("#1c5a8a")


def bracket():
    c = Canvas(32, 32)
    c.rect(0, 6, 6, 20, STEEL)
    c.rect(0, 6, 6, 2, STEEL_L)
    c.rect(6, 13, 6, 6, STEEL)
    for y in (9, 22):
        c.set(2, y, STEEL_L)
    c.outline(INK)
    return c


def cannon(recoil=0, flash=0, light=True):
    c = Canvas(32, 32)
    c.ellipse(13, 16, 7, 7, CANNON)
    c.ellipse(11, 13, 3, 2, shade(CANNON, 1.3))
    bl = 12 - recoil
    c.rect(17, 13, bl, 6, CANNON_D)
    c.rect(17, 13, bl, 1, CANNON)
    c.rect(11, 15, 3, 3, rgb("#ff3030") if light else rgb("#502020"))
    c.outline(INK)
    if flash:
        muzzle_flash(c, 17 + bl, 16, flash)
    return c


def dropper(open_=0, light=True):
    c = Canvas(32, 32)
    c.rect(4, 0, 24, 6, STEEL)
    c.rect(4, 5, 24, 1, STEEL_L)
    c.poly([(8, 6), (24, 6), (21, 18), (11, 18)], DROPPER)
    c.rect(12, 8, 8, 2, shade(DROPPER, 1.35))
    c.rect(13, 18, 6, 3 + open_, DROPPER_D)
    c.rect(15, 11, 2, 2, rgb("#ffe040") if light else rgb("#504010"))
    c.outline(INK)
    if open_:
        c.circle(16, 24 + open_, 3, BOMB)
    return c


def hatch():
    """The ceiling plate a dropper comes out of."""
    c = Canvas(32, 32)
    c.rect(2, 0, 28, 5, STEEL)
    c.rect(2, 4, 28, 1, STEEL_L)
    c.rect(11, 5, 10, 2, shade(STEEL, 0.7))
    c.outline(INK)
    return c


def shell(phase):
    c = Canvas(16, 16)
    c.ellipse(8, 8, 5, 3, CANNON)
    c.rect(4 + phase, 7, 3, 2, shade(CANNON, 1.4))
    c.outline(INK)
    return c


def bomb(phase):
    c = Canvas(16, 16)
    c.circle(8, 9, 5, BOMB)
    c.set(6, 7, rgb("#6a6a78"))
    c.rect(8, 2, 2, 3, rgb("#8a6a3a"))
    c.set(9 + phase, 1, FUSE)
    c.set(10 - phase, 1, rgb("#fff0a0"))
    c.outline(INK)
    return c


def build_boss2_turrets():
    sh = Sheet("boss2_turrets")
    sh.add("bracket", [bracket()])
    sh.add("cannon", [cannon(), cannon(light=False)])
    sh.add("cannonfire", [cannon(recoil=3, flash=2), cannon(recoil=1, flash=1), cannon()])
    sh.add("dropper", [dropper(), dropper(light=False)])
    sh.add("dropperfire", [dropper(open_=2), dropper(open_=1), dropper()])
    sh.add("hatch", [hatch()])
    sh.add("shell", [shell(0), shell(2)])
    sh.add("bomb", [bomb(0), bomb(1)])
    sh.add("blast", [explosion_frame(i, size=32, seed=31) for i in range(4)])
    return sh


# --------------------------------------------------------------------------------------------
# The exit laser: a violet beam between two emitters, with the warning lamp on top.
# --------------------------------------------------------------------------------------------

LW, LH = 16, 64
BEAM = rgb("#b04aff")
BEAM_CORE = rgb("#f0d8ff")


def exit_laser(beam=0, lamp=False, shift=0):
    c = Canvas(LW, LH)
    if beam:
        cx = LW // 2 + shift
        c.rect(cx - beam, 8, beam * 2, LH - 16, rgb("#b04aff", 120))
        c.rect(cx - 1, 8, 2, LH - 16, BEAM)
        c.rect(cx, 8, 1, LH - 16, BEAM_CORE)
    else:
        for y in range(10, LH - 9, 6):
            c.rect(LW // 2 - 1, y, 2, 2, shade(BEAM, 0.45))
    for y in (0, LH - 8):
        c.rect(2, y, LW - 4, 8, STEEL)
        c.rect(4, y + 3, LW - 8, 2, rgb("#ff3030") if lamp else rgb("#502030"))
    c.outline(INK)
    return c


def build_boss2_laser():
    sh = Sheet("boss2_laser")
    sh.add("off", [exit_laser()])
    sh.add("on", [exit_laser(3, True), exit_laser(2, False), exit_laser(4, True)])
    sh.add("sweep", [exit_laser(3, True, -2), exit_laser(3, False, 0), exit_laser(3, True, 2)])
    return sh


# --------------------------------------------------------------------------------------------
# Controllers. The walker's triggers ("fire", "bomb", "hit", "idle_trigger") are set by its code
# each time, so its states are chosen by triggers as well as flags; they are written here and
# checked by the shared controller check.
# --------------------------------------------------------------------------------------------

def _state(name, sheet, prefix, count, fps, loop, events=()):
    return {"name": name, "sheet": "sprites/" + sheet, "frames": ["%s_%d" % (prefix, i) for i in range(count)],
            "fps": fps, "loop": loop, "events": [{"time": t, "op": op, "arg": arg} for t, op, arg in events]}


def _param(name, kind):
    return {"name": name, "type": kind, "default": 0 if kind in ("int", "float") else False}


def _go(src, dst, conds=(), exit_time=None, to_self=False):
    return {"from": src, "to": dst, "conditions": [{"param": p, "mode": m, "value": 0} for p, m in conds],
            "hasExitTime": exit_time is not None, "exitTime": 1.0 if exit_time is None else exit_time,
            "canTransitionToSelf": to_self}


def boss2_controller():
    # Walking calls WalkAudio on each footfall; the bomb throw plays BombAudio and makes the walker's
    # weapon throw a bomb at the hero (its WeaponScript's Attack); the fan's shots come from the code.
    params = [_param("fire", "trigger"), _param("bomb", "trigger"), _param("walk", "bool"),
              _param("hit", "trigger"), _param("idle_trigger", "trigger"), _param("die", "bool")]
    sheet = "boss2"
    states = [
        _state("idle", sheet, "idle", 4, 4, True),
        _state("walk", sheet, "walk", 4, 8, True, [(0.0, "WalkAudio", None), (0.25, "WalkAudio", None)]),
        _state("attack", sheet, "attack", 3, 10, False),
        _state("bomb", sheet, "bomb", 4, 6, False, [(0.2, "BombAudio", None), (0.2, "Attack", True)]),
        _state("hit", sheet, "hit", 2, 10, False),
        _state("die", sheet, "die", 5, 6, False),
    ]
    alive = ("die", "false")
    transitions = [
        _go("any", "die", [("die", "true")]),
        _go("any", "hit", [("hit", "trigger"), alive], to_self=True),
        _go("hit", "idle", exit_time=1.0),
        _go("attack", "idle", exit_time=1.0),
        _go("bomb", "idle", exit_time=1.0),
        _go("idle", "attack", [("fire", "trigger"), alive]),
        _go("walk", "attack", [("fire", "trigger"), alive]),
        _go("idle", "bomb", [("bomb", "trigger"), alive]),
        _go("walk", "bomb", [("bomb", "trigger"), alive]),
        _go("idle", "walk", [("walk", "true"), alive]),
        _go("walk", "idle", [("walk", "false")]),
        # The end of the guard after a hit brings the walker back to rest.
        _go("attack", "idle", [("idle_trigger", "trigger"), alive]),
        _go("bomb", "idle", [("idle_trigger", "trigger"), alive]),
    ]
    return {"parameters": params, "defaultState": "idle", "states": states, "transitions": transitions}


def _loop(sheet, prefix, count, fps):
    return {"parameters": [], "defaultState": prefix,
            "states": [_state(prefix, sheet, prefix, count, fps, True)], "transitions": []}


def boss2_laser_controller():
    # The laser barrier runs while its barrier code enables it; "stop" holds its beam steady, without
    # it the beam sweeps.
    sheet = "boss2_laser"
    states = [_state("off", sheet, "off", 1, 30, False), _state("on", sheet, "on", 3, 12, True),
              _state("sweep", sheet, "sweep", 3, 10, True)]
    transitions = [_go("off", "on", exit_time=1.0), _go("on", "sweep", [("stop", "false")]),
                   _go("sweep", "on", [("stop", "true")])]
    return {"parameters": [_param("stop", "bool")], "defaultState": "off", "states": states,
            "transitions": transitions}


BOSS2_CONTROLLERS = {
    "Boss2": boss2_controller,
    "Boss2Laser": boss2_laser_controller,
    "Boss2Cannon": lambda: _loop("boss2_turrets", "cannon", 2, 2),
    "Boss2Dropper": lambda: _loop("boss2_turrets", "dropper", 2, 3),
    "Boss2Shell": lambda: _loop("boss2_turrets", "shell", 2, 12),
    "Boss2Bomb": lambda: _loop("boss2_turrets", "bomb", 2, 8),
}
