"""Animation controllers of the hero, the aeroplane and the bullet, and the checks of every sheet."""

import json
import os

from pixelart import read_png
from sprites.common import RESOURCES, SPRITES

# --------------------------------------------------------------------------------------------
# Animation controllers
# --------------------------------------------------------------------------------------------


def param(name, kind):
    default = {"bool": False, "trigger": False, "float": 0.0, "int": 0}[kind]
    return {"name": name, "type": kind, "default": default}


def state(name, sheet, prefix, count, fps, loop, events=()):
    return {"name": name, "sheet": "sprites/" + sheet, "frames": ["%s_%d" % (prefix, i) for i in range(count)],
            "fps": fps, "loop": loop, "events": [{"time": t, "op": op, "arg": None} for t, op in events]}


def cond(p, mode, value=0):
    return {"param": p, "mode": mode, "value": value}


def transition(src, dst, conds, exit_time=None, to_self=False):
    return {"from": src, "to": dst, "conditions": conds, "hasExitTime": exit_time is not None,
            "exitTime": 1.0 if exit_time is None else exit_time, "canTransitionToSelf": to_self}


def on(p):
    return cond(p, "true")


def off(p):
    return cond(p, "false")


def locomotion(targets):
    """Every state of `targets` reaches every other one directly. Each target lists one or more
    condition sets (alternatives); the sets of different targets exclude one another, so the
    order in which the transitions are tried never matters."""
    out = []
    names = [t for t, _ in targets]
    for src in names:
        for dst, alternatives in targets:
            if dst == src:
                continue
            for conds in alternatives:
                out.append(transition(src, dst, conds))
    return out


def hero_controller():
    # The hero's controller sets the first seven every physics step; the health component fires
    # "hit" and sets "die"; the keyboard head-butt sets "attack" and "jumpAttack".
    params = [param(n, "bool") for n in ("doubleJump", "isRunning", "isJumping", "isFalling", "idleFire",
                                         "jumpFire", "runFire")]
    params += [param("hit", "trigger"), param("die", "bool"), param("attack", "bool"), param("jumpAttack", "bool")]
    sheet = "bramko"
    states = [
        state("idle", sheet, "idle", 4, 4, True),
        state("run", sheet, "run", 4, 12, True),
        state("jump", sheet, "jump", 2, 8, False),
        state("double_jump", sheet, "double_jump", 4, 16, True),
        state("fall", sheet, "fall", 2, 8, True),
        state("fire", sheet, "fire", 3, 14, True),
        state("run_fire", sheet, "run_fire", 4, 12, True),
        state("jump_fire", sheet, "jump_fire", 2, 12, True),
        state("attack", sheet, "attack", 3, 12, False),
        state("hit", sheet, "hit", 3, 12, False),
        state("die", sheet, "die", 5, 6, False, events=[(0.0, "DieAudio")]),
    ]
    calm = [off("attack"), off("jumpAttack")]
    ground = [off("isJumping"), off("isFalling")]
    targets = [
        ("attack", [[on("attack")], [off("attack"), on("jumpAttack")]]),
        ("jump_fire", [calm + [on("isJumping"), on("jumpFire")],
                       calm + [off("isJumping"), on("isFalling"), on("idleFire")]]),
        ("double_jump", [calm + [on("isJumping"), off("jumpFire"), on("doubleJump")]]),
        ("jump", [calm + [on("isJumping"), off("jumpFire"), off("doubleJump")]]),
        ("fall", [calm + [off("isJumping"), on("isFalling"), off("idleFire")]]),
        ("run_fire", [calm + ground + [on("isRunning"), on("runFire")]]),
        ("run", [calm + ground + [on("isRunning"), off("runFire")]]),
        ("fire", [calm + ground + [off("isRunning"), on("idleFire")]]),
        ("idle", [calm + ground + [off("isRunning"), off("idleFire")]]),
    ]
    transitions = [
        transition("any", "die", [on("die")]),
        transition("any", "hit", [cond("hit", "trigger"), off("die")], to_self=True),
        transition("hit", "idle", [], exit_time=1.0),
    ] + locomotion(targets)
    return {"parameters": params, "defaultState": "idle", "states": states, "transitions": transitions}


def airplane_controller():
    # "down"/"up"/"fire" come from the flying hero or the aeroplane every frame; the health
    # components fire "hit" and set "die". The keyboard head-butt still writes "attack" and
    # "jumpAttack" in the flying boss scene; nothing there shows them.
    params = [param("down", "bool"), param("up", "bool"), param("fire", "bool"), param("hit", "trigger"),
              param("die", "bool"), param("attack", "bool"), param("jumpAttack", "bool")]
    sheet = "bramko_airplane"
    states = [
        state("fly", sheet, "fly", 4, 16, True),
        state("up", sheet, "up", 2, 12, True),
        state("down", sheet, "down", 2, 12, True),
        state("fire", sheet, "fire", 3, 16, True),
        state("hit", sheet, "hit", 3, 12, False),
        state("die", sheet, "die", 4, 6, False, events=[(0.0, "DieAudio")]),
    ]
    targets = [
        ("fire", [[on("fire")]]),
        ("up", [[off("fire"), on("up")]]),
        ("down", [[off("fire"), off("up"), on("down")]]),
        ("fly", [[off("fire"), off("up"), off("down")]]),
    ]
    transitions = [
        transition("any", "die", [on("die")]),
        transition("any", "hit", [cond("hit", "trigger"), off("die")], to_self=True),
        transition("hit", "fly", [], exit_time=1.0),
    ] + locomotion(targets)
    return {"parameters": params, "defaultState": "fly", "states": states, "transitions": transitions}


def bullet_controller():
    return {"parameters": [], "defaultState": "spin",
            "states": [state("spin", "bullets", "hero", 4, 20, True)], "transitions": []}


def hit_and_die(sheet, loop, loop_prefix, loop_fps):
    # A body that keeps one looping motion; its health fires "hit" and sets "die", whose first frame
    # plays the death sound.
    params = [param("hit", "trigger"), param("die", "bool")]
    states = [state(loop, sheet, loop_prefix, 4, loop_fps, True),
              state("hit", sheet, "hit", 2, 12, False),
              state("die", sheet, "die", 4, 8, False, events=[(0.0, "DieAudio")])]
    transitions = [
        transition("any", "die", [on("die")]),
        transition("any", "hit", [cond("hit", "trigger"), off("die")], to_self=True),
        transition("hit", loop, [], exit_time=1.0),
    ]
    return {"parameters": params, "defaultState": loop, "states": states, "transitions": transitions}


def flyer_controller():
    # The flyer flaps all the time; its weapons fire on their own cooldowns, each shot with its sound.
    return hit_and_die("flyer", "fly", "walk", 10)


def beetle_controller():
    # The patroller never stops walking.
    return hit_and_die("beetle", "walk", "walk", 8)


def helicopter_controller():
    # The gunship hovers with its rotors spinning; its health plays the death sound itself, so the
    # death clip calls nothing.
    ctl = hit_and_die("helicopter", "fly", "fly", 16)
    for st in ctl["states"]:
        st["events"] = []
    return ctl


def plane_controller():
    # The aeroplane of the flying level flies the same states as the hero's flying variant; its health
    # has no death sound of its own to call, so its death clip calls nothing.
    ctl = airplane_controller()
    for st in ctl["states"]:
        st["events"] = []
    return ctl


def egg_controller():
    return {"parameters": [], "defaultState": "tumble",
            "states": [state("tumble", "flyshot", "egg", 4, 12, True)], "transitions": []}


def walkboss_controller():
    # bossAttack sets "walk" and "attack" and fires "fire" for a throw; BossMove sets "OnGround";
    # My_BossHP fires "hit" (and "bomb", which this boss does not show) and sets "die". The swing
    # switches the sword object on at full reach and off again; every other state switches it off, so
    # a swing cut short by a hit leaves no sword out.
    params = [param("walk", "bool"), param("attack", "bool"), dict(param("OnGround", "bool"), default=True),
              param("fire", "trigger"), param("hit", "trigger"), param("bomb", "trigger"), param("die", "bool")]
    sheet = "walkboss"
    off_sword = (0.0, "_OffSword")
    states = [
        state("idle", sheet, "idle", 2, 3, True, events=[off_sword]),
        state("walk", sheet, "walk", 4, 8, True, events=[off_sword, (0.0, "WalkAudio"), (0.25, "WalkAudio")]),
        state("attack", sheet, "attack", 8, 8, True,
              events=[(0.3, "AttackAudio"), (0.375, "_Sword"), (0.625, "_OffSword")]),
        state("throw", sheet, "throw", 3, 10, False, events=[off_sword]),
        state("jump", sheet, "jump", 1, 8, True, events=[off_sword]),
        state("hit", sheet, "hit", 2, 10, False, events=[off_sword]),
        state("die", sheet, "die", 4, 6, False, events=[off_sword]),
    ]
    targets = [
        ("jump", [[off("OnGround")]]),
        ("attack", [[on("OnGround"), on("attack")]]),
        ("walk", [[on("OnGround"), off("attack"), on("walk")]]),
        ("idle", [[on("OnGround"), off("attack"), off("walk")]]),
    ]
    transitions = [
        transition("any", "die", [on("die")]),
        transition("any", "hit", [cond("hit", "trigger"), off("die")], to_self=True),
        transition("hit", "idle", [], exit_time=1.0),
        transition("any", "throw", [cond("fire", "trigger"), off("die"), off("attack")]),
        transition("throw", "idle", [], exit_time=1.0),
    ] + locomotion(targets)
    return {"parameters": params, "defaultState": "idle", "states": states, "transitions": transitions}


def walkboss_shot_controller():
    return {"parameters": [], "defaultState": "spin",
            "states": [state("spin", "walkboss", "shot", 4, 16, True)], "transitions": []}


def looping(sheet, prefix, count, fps):
    """One clip that runs for as long as its object shows."""
    return {"parameters": [], "defaultState": prefix,
            "states": [state(prefix, sheet, prefix, count, fps, True)], "transitions": []}


def once(sheet, prefix, count, fps):
    """One clip played through once from the moment its controller is switched on."""
    return {"parameters": [], "defaultState": prefix,
            "states": [state(prefix, sheet, prefix, count, fps, False)], "transitions": []}


def vorgan_controller():
    # The boss stands and, once his gun has fired, keeps firing ("fire" is never cleared); a hit makes
    # him draw his volley again; his death plays its sound on its first frame.
    params = [param("fire", "bool"), param("hit", "trigger"), param("die", "bool")]
    states = [state("idle", "vorgan", "idle", 4, 6, True),
              state("attack", "vorgan", "attack", 4, 10, True),
              state("hit", "vorgan", "hit", 2, 10, False, events=[(0.0, "AttackMode")]),
              state("die", "vorgan", "die", 5, 5, False, events=[(0.0, "DieAudio")])]
    transitions = [
        transition("any", "die", [on("die")]),
        transition("any", "hit", [cond("hit", "trigger"), off("die")], to_self=True),
        transition("hit", "idle", [], exit_time=1.0),
    ] + locomotion([("attack", [[on("fire")]]), ("idle", [[off("fire")]])])
    return {"parameters": params, "defaultState": "idle", "states": states, "transitions": transitions}


def koleso_controller():
    # The wheel's laser cannon: when the wheel goes down it clunks, fires and opens its beam for most of
    # a second, then idles again.
    states = [state("idle", "koleso", "idle", 4, 4, True),
              state("fire", "koleso", "fire", 4, 4, False,
                    events=[(0.0, "DieAudio"), (0.25, "ShootAudio"), (0.25, "_On"), (0.95, "_Off")])]
    transitions = [transition("any", "fire", [cond("fire", "trigger")]),
                   transition("fire", "idle", [], exit_time=1.0)]
    return {"parameters": [param("fire", "trigger")], "defaultState": "idle", "states": states,
            "transitions": transitions}


def tovel_controller():
    # The captive rattles his cage until he is free; then the door swings open and he hops out, cheering.
    states = [state("caged", "tovel", "caged", 2, 3, True),
              state("free", "tovel", "free", 4, 6, False, events=[(0.0, "DieAudio")])]
    return {"parameters": [param("free", "bool")], "defaultState": "caged", "states": states,
            "transitions": [transition("any", "free", [on("free")])]}


def vorgan_dead_controller():
    # The fallen boss smokes; touched by the hero he crumbles to dust; a contact that ends leaves him
    # glinting.
    states = [state("lying", "vorgan_dead", "lying", 3, 3, True),
              state("after", "vorgan_dead", "after", 2, 3, True),
              state("take", "vorgan_dead", "take", 4, 6, False)]
    transitions = [transition("any", "take", [on("take")])] + locomotion(
        [("after", [[on("afterTake")]]), ("lying", [[off("afterTake")]])])
    return {"parameters": [param("take", "bool"), param("afterTake", "bool")], "defaultState": "lying",
            "states": states, "transitions": transitions}


def koleso_beam_controller():
    return {"parameters": [], "defaultState": "burn",
            "states": [state("burn", "koleso", "beam", 3, 18, True)], "transitions": []}


def vorgan_blast_controller():
    return {"parameters": [], "defaultState": "blast",
            "states": [state("blast", "vorgan_shot", "blast", 4, 14, True)], "transitions": []}


def vorgan_shot_controller():
    return {"parameters": [], "defaultState": "fly",
            "states": [state("fly", "vorgan_shot", "shell", 2, 12, True)], "transitions": []}


CONTROLLERS = {
    "Bramko": hero_controller,
    "Bramko_AirPlane": airplane_controller,
    "Bullet_Bramko_anim": bullet_controller,
    "FlyEnemy": flyer_controller,
    "New": beetle_controller,
    "FlyShot_anim": egg_controller,
    "BossWalk": walkboss_controller,
    "BossWalkShot_anim": walkboss_shot_controller,
    # The zip boss: no flags drive it; what shows is which parts are on (the turret and its smoke in
    # the second phase, a missile's blast once it is set off, the explosions at death).
    "Zip_Boss": lambda: looping("zip_boss", "fly", 4, 12),
    "Zip_Turret": lambda: looping("zip_boss", "turret", 2, 4),
    "Zip_Smoke": lambda: looping("zip_boss", "smoke", 4, 8),
    "Zip_Missile_Blast": lambda: once("zip_boss", "blast", 6, 15),
    "Zip_Boom": lambda: once("zip_boss", "boom", 6, 12),
    "Vorgan": vorgan_controller,
    "Koleso": koleso_controller,
    "Tovel": tovel_controller,
    "VorganDead": vorgan_dead_controller,
    "VorganShot_anim": vorgan_shot_controller,
    "KolesoBeam_anim": koleso_beam_controller,
    "VorganBlast_anim": vorgan_blast_controller,
    "Helicopter": helicopter_controller,
    "Plane_AirPlane": plane_controller,
}

MODES = {
    "bool": {"true", "false"},
    "trigger": {"trigger"},
    "float": {"greater", "less"},
    "int": {"greater", "less", "equals", "notEqual"},
}


def check_controller(name, ctl, sheet_frames):
    """Every state's frames exist in its sheet, every transition joins real states through real
    parameters with a mode that fits the parameter's type, and every state can be reached."""
    errs = []
    ptypes = {}
    for p in ctl["parameters"]:
        if p["name"] in ptypes:
            errs.append("duplicate parameter " + p["name"])
        if p["type"] not in MODES:
            errs.append("parameter %s has unknown type %s" % (p["name"], p["type"]))
        ptypes[p["name"]] = p["type"]
    names = [s["name"] for s in ctl["states"]]
    if len(set(names)) != len(names):
        errs.append("duplicate state names")
    if ctl["defaultState"] not in names:
        errs.append("default state %s does not exist" % ctl["defaultState"])
    for s in ctl["states"]:
        sheet = s["sheet"].split("/", 1)[1]
        if sheet not in sheet_frames:
            errs.append("state %s: no sheet %s" % (s["name"], s["sheet"]))
            continue
        for f in s["frames"]:
            if f not in sheet_frames[sheet]:
                errs.append("state %s: frame %s not in %s" % (s["name"], f, s["sheet"]))
        if not s["frames"] or s["fps"] <= 0:
            errs.append("state %s: needs frames and a positive fps" % s["name"])
    reached = {ctl["defaultState"]}
    for i, t in enumerate(ctl["transitions"]):
        where = "transition %d (%s -> %s)" % (i, t["from"], t["to"])
        if t["from"] != "any" and t["from"] not in names:
            errs.append(where + ": unknown source")
        if t["to"] not in names:
            errs.append(where + ": unknown target")
        if not t["conditions"] and not t["hasExitTime"]:
            errs.append(where + ": neither conditions nor exit time: it would fire every frame")
        for c in t["conditions"]:
            kind = ptypes.get(c["param"])
            if kind is None:
                errs.append(where + ": unknown parameter " + c["param"])
            elif c["mode"] not in MODES[kind]:
                errs.append(where + ": mode %s does not fit %s parameter %s" % (c["mode"], kind, c["param"]))
        reached.add(t["to"])
    for n in names:
        if n not in reached:
            errs.append("state %s is unreachable" % n)
    if errs:
        raise SystemExit("controller %s:\n  " % name + "\n  ".join(errs))


def check_sheet(name):
    with open(os.path.join(SPRITES, name + ".sprite.json")) as f:
        js = json.load(f)
    img = read_png(os.path.join(SPRITES, js["texture"]))
    for fname, fr in js["frames"].items():
        x, y, w, h = fr["rect"]
        st, _, idx = fname.rpartition("_")
        if not st or not idx.isdigit():
            raise SystemExit("%s: frame name %s is not <state>_<index>" % (name, fname))
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > img.w or y + h > img.h:
            raise SystemExit("%s: frame %s rect %s outside %dx%d" % (name, fname, fr["rect"], img.w, img.h))
    return set(js["frames"])


def check_state_choice(name, ctl):
    """For every combination of the flags that drive the state-to-state transitions, exactly one
    state is chosen: all the others lead straight to it and it leads nowhere. Catches gaps and
    overlaps in the condition sets, which would make the result depend on evaluation order."""
    local = [t for t in ctl["transitions"] if t["from"] != "any" and not t["hasExitTime"]]
    sources = sorted({t["from"] for t in local}, key=[s["name"] for s in ctl["states"]].index)
    flags = sorted({c["param"] for t in local for c in t["conditions"]})
    if not sources:
        return
    for bits in range(1 << len(flags)):
        val = {f: bool(bits >> i & 1) for i, f in enumerate(flags)}

        def holds(t):
            return all(val[c["param"]] == (c["mode"] == "true") for c in t["conditions"])

        picked = {src: {t["to"] for t in local if t["from"] == src and holds(t)} for src in sources}
        chosen = [s for s in sources if not picked[s] and all(picked[o] == {s} for o in sources if o != s)]
        if len(chosen) != 1:
            raise SystemExit("controller %s: flags %s choose %s" % (name, val, picked))


def write_controllers(sheet_names):
    frames = {n: check_sheet(n) for n in sheet_names}
    for name, make in CONTROLLERS.items():
        ctl = make()
        # Sheets drawn by tools/gen_enemy_sprites.py are read from disk.
        for st in ctl["states"]:
            sheet = st["sheet"].split("/", 1)[1]
            if sheet not in frames and os.path.exists(os.path.join(SPRITES, sheet + ".sprite.json")):
                frames[sheet] = check_sheet(sheet)
        check_controller(name, ctl, frames)
        check_state_choice(name, ctl)
        with open(os.path.join(RESOURCES, name + ".controller.json"), "w") as f:
            f.write(dump_controller(ctl))


def dump_controller(ctl):
    """One parameter, state or transition per line: diffs stay readable."""
    def item(x):
        return json.dumps(x, separators=(", ", ": "))

    parts = []
    for key in ("parameters", "defaultState", "states", "transitions"):
        v = ctl[key]
        if isinstance(v, list):
            body = ",\n".join("    " + item(x) for x in v)
            parts.append('  "%s": [\n%s\n  ]' % (key, body) if v else '  "%s": []' % key)
        else:
            parts.append('  "%s": %s' % (key, item(v)))
    text = "{\n" + ",\n".join(parts) + "\n}\n"
    assert json.loads(text) == ctl
    return text
