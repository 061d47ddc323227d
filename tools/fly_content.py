#!/usr/bin/env python3
"""Writes the prefabs of the scrolling backgrounds, the aeroplane and the flying level's enemies
(content/resources/*.prefab.json). The background strips are many copies of one picture laid out on
its repeat, which is why they are generated rather than written by hand. Run from the repository
root after changing a layout here:
    python3 tools/fly_content.py
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "content", "resources")

STRIP = 16  # units: every background picture is 512 px wide at 32 px per unit
# Copies of a strip, centred at these x: together they cover [-48, 32], wide enough for a view of
# 18 units whatever the layer's loop offset (up to one picture) and its own scroll (up to two).
STRIP_CENTRES = [-40, -24, -8, 8, 24]
# The flying level's cloud bank jumps back by 277 units (from local x -620 to -343): clouds spaced on
# a divisor of it come back exactly where others were.
BANK_JUMP = 620 - 343
BANK_SPACING = BANK_JUMP / 30
BANK_CLOUDS = 52


def sprite(name, order, layer="Background", color=None):
    c = {"type": "SpriteRenderer", "sprite": "sprites/" + name, "sortingLayer": layer, "sortingOrder": order}
    if color:
        c["color"] = color
    return c


def at(x, y=0.0):
    return {"position": [round(x, 4), round(y, 4)]}


def strip_copies(picture, order):
    return [{"name": "Copy %d" % i, "transform": at(x), "components": [sprite(picture, order)]}
            for i, x in enumerate(STRIP_CENTRES)]


def parallax(factor):
    return {"type": "ParallaxLayer", "factor": [factor, 1], "loop": STRIP}


def tree_row():
    """Near trees for the levels on foot: they follow the camera at a parallax only."""
    return {"name": "Bg_TreeRow", "components": [parallax(0.6)], "children": strip_copies("bg_trees#trees_0", 4)}


def city_row():
    """A city behind a level on foot: it follows the camera at a parallax only."""
    return {"name": "Bg_City", "components": [parallax(0.5)], "children": strip_copies("bg_city#city_0", 3)}


def cloud_drift():
    """High clouds that drift left on their own while the camera moves past them slowly."""
    clouds = []
    for k in range(-3, 2):
        clouds.append({"name": "Cloud %d a" % (k + 3), "transform": at(k * STRIP + 2, 0),
                       "components": [sprite("clouds#cloud_0", 3), {"type": "My_Cloud_Fix"}]})
        clouds.append({"name": "Cloud %d b" % (k + 3), "transform": at(k * STRIP + 10, 1.2),
                       "components": [sprite("clouds#cloud_1", 3), {"type": "My_Cloud_Fix"}]})
    strip = {"name": "Strip", "components": [{"type": "BackgroundMoveScript", "scrollSpeed": 0.5,
                                              "scrollOffset": STRIP}], "children": clouds}
    return {"name": "Bg_CloudDrift", "components": [parallax(0.1)], "children": [strip]}


def scrolling_strip(name, picture, factor, order, mover):
    strip = {"name": "Strip", "components": [mover], "children": strip_copies(picture, order)}
    return {"name": name, "components": [parallax(factor)], "children": [strip]}


def city_scroll():
    """The city below the flight: it rushes left on its own, faster than the camera's parallax."""
    return scrolling_strip("Bg_CityScroll", "bg_city#city_0", 0.5, 4,
                           {"type": "ScrollBackground", "scrollSpeed": -2})


def hills_scroll():
    """Far hills that creep left behind the city."""
    return scrolling_strip("Bg_HillsScroll", "bg_hills#hills_0", 0.3, 2,
                           {"type": "BackgroundMoveScript", "scrollSpeed": 0.8, "scrollOffset": STRIP})


def fly_clouds():
    """The flying level's cloud bank (tag "O"), put back by its holder once it has drifted far."""
    clouds = []
    for i in range(BANK_CLOUDS):
        y = [0.0, 1.4, 0.6, 2.0, 0.9][i % 5]
        clouds.append({"name": "Cloud %d" % i, "transform": at(i * BANK_SPACING, y),
                       "components": [sprite("clouds#cloud_%d" % (i % 3), 3), {"type": "My_Cloud_Fix"}]})
    bank = {"name": "CloudBank", "tag": "O", "transform": {"position": [-343, -2.6]},
            "components": [{"type": "ScrollingScript", "speed": [2, 2], "direction": [-1, 0]}],
            "children": clouds}
    return {"name": "FlyClouds", "components": [{"type": "My_MovingClouds"}], "children": [bank]}


def tree_ground():
    """The row of trees under the flight (tag "G"): it drifts left across the whole level."""
    copies = [{"name": "Copy %d" % i, "transform": at(8 + i * STRIP), "components": [sprite("bg_trees#trees_0", 6)]}
              for i in range(30)]
    return {"name": "TreeGround", "tag": "G",
            "components": [{"type": "ScrollingScript", "speed": [0.5, 0.5], "direction": [-1, 0]}],
            "children": copies}


def balloon():
    """A hot-air balloon (tag "D") that a body carries slowly left and up."""
    return {"name": "Balloon", "tag": "D",
            "components": [sprite("balloon#balloon_0", 5),
                           {"type": "Body", "bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": True},
                           {"type": "Scroll", "speed": [0.6, 0.6], "direction": [-1, 0.1]}]}


def plane():
    """The aeroplane: flown with both axes, its gun in front, its bar on a canvas of its own."""
    bar = {"name": "Frame", "transform": {"position": [24, -24]},
           "components": [{"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                           "sizeDelta": [288, 36]},
                          {"type": "Image", "sprite": "sprites/ui#hp_bar_0", "raycastTarget": False}],
           "children": [{"name": "Fill",
                         "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [0, 0]},
                                        {"type": "Image", "sprite": "sprites/ui#hp_fill_0", "imageType": "Filled",
                                         "fillMethod": "Horizontal", "raycastTarget": False}]}]}
    hud = {"name": "HUD",
           "components": [{"type": "Canvas"},
                          {"type": "CanvasSizing", "mode": "FitReference", "referenceSize": [1280, 720],
                           "heightWeight": 0.5}],
           "children": [bar]}
    gun = {"name": "Gun", "transform": {"position": [2.8, -0.6]},
           "components": [{"type": "FireScript2D", "gunPoint": {"ref": "Gun/Muzzle", "component": "Transform"},
                           "fire": "audio/hero_shot", "speed": 18, "destroy_time": 0.7}],
           "children": [{"name": "Muzzle", "transform": {"position": [0.4, 0]}}]}
    return {"name": "Player", "tag": "Player", "transform": {"scale": [0.5, 0.5, 1]},
            "components": [
                sprite("bramko_airplane#fly_0", 10, layer="Default"),
                {"type": "Animator", "controller": "Plane_AirPlane"},
                {"type": "Body", "bodyType": "Dynamic", "mass": 1, "gravityScale": 0, "freezeRotation": True},
                {"type": "BoxCollider", "size": [5.4, 2.8]},
                {"type": "AudioSource", "clip": "audio/propeller_loop", "loop": True, "playOnEnable": True,
                 "volume": 0.25},
                {"type": "Plane", "speed": [9, 7]},
                {"type": "PlaneHP", "hp": 10, "hit": "audio/hero_hit", "start_object_name": "Start",
                 "HealthBar": {"ref": "HUD/Frame/Fill"}, "pistol": {"ref": "Gun"}},
            ],
            "children": [gun, hud]}


def heli_shot():
    return {"name": "HeliShot", "tag": "Bullet",
            "components": [sprite("bullets#enemy_0", 9, layer="Default"),
                           {"type": "Body", "bodyType": "Dynamic", "mass": 1, "gravityScale": 0,
                            "freezeRotation": True},
                           {"type": "CircleCollider", "isTrigger": True, "radius": 0.15},
                           {"type": "MoveScript", "speed": [8, 8], "direction": [-1, 0]},
                           {"type": "ShotScript", "damage": 1}]}


def helicopter():
    """A gunship that drifts toward the aeroplane and fires ahead of it; dead, it falls 2 s later."""
    return {"name": "Helicopter", "tag": "Enemy",
            "components": [sprite("helicopter#fly_0", 6, layer="Default"),
                           {"type": "Animator", "controller": "Helicopter"},
                           {"type": "Body", "bodyType": "Kinematic", "mass": 1, "gravityScale": 1,
                            "freezeRotation": True},
                           {"type": "BoxCollider", "size": [1.8, 0.8]},
                           {"type": "Scroll", "speed": [1.5, 1.5], "direction": [-1, 0]},
                           {"type": "FlyEnemyFire", "fire": "audio/machinegun_shot", "die": "audio/explosion"},
                           {"type": "HelicopterHP", "helicopter": True, "hp": 4, "enemy": {"ref": "."},
                            "die": "audio/explosion"}],
            "children": [{"name": "Gun", "transform": {"position": [-1.0, -0.25]},
                          "components": [{"type": "WeaponScript", "shotPrefab": {"prefab": "HeliShot"},
                                          "shootingRate": 1.6}]}]}


def sky_flyer():
    """The flyer of the flying level: like the ground levels' one, but it vanishes 1 s after death."""
    with open(os.path.join(RESOURCES, "FlyEnemy.prefab.json")) as f:
        flyer = json.load(f)
    flyer["name"] = "SkyFlyer"
    flyer["components"] = [c for c in flyer["components"] if c["type"] != "FlyEnemyHP"]
    flyer["components"].append({"type": "HelicopterHP", "helicopter": False, "hp": 2, "enemy": {"ref": "."},
                                "die": "audio/enemy_die"})
    return flyer


def fly_end():
    """The finish of the flight: the aeroplane's health watches it, and touching it ends the level."""
    return {"name": "FlyEnd", "tag": "FlyEnd",
            "components": [sprite("checkpoint#up_0", 3, layer="Default", color=[1, 0.8, 0.2, 1]),
                           {"type": "BoxCollider", "isTrigger": True, "size": [2, 12]},
                           {"type": "LevelExit", "voice": "audio/voice_level_complete"}]}


PREFABS = [tree_row, city_row, cloud_drift, city_scroll, hills_scroll, fly_clouds, tree_ground, balloon, plane, heli_shot,
           helicopter, sky_flyer, fly_end]


def main():
    for make in PREFABS:
        p = make()
        # The aeroplane's object is named "Player", as the hero's is; its file is named for what it is.
        path = os.path.join(RESOURCES, ("Plane" if make is plane else p["name"]) + ".prefab.json")
        with open(path, "w") as f:
            f.write(json.dumps(p, indent=1) + "\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
