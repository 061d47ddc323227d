#!/usr/bin/env python3
"""Writes the level ground maps in Tiled's JSON format (content/maps/*.json).

The maps open in the Tiled editor (orthogonal, tile data as a list, tileset embedded); this script
is how the first version was laid out, so a level can be regenerated or edited by hand afterwards.
Tiles name their frame of content/sprites/tiles.png and whether they are solid in their properties.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TILE = 32

# Tile ids of the embedded tileset (gid = id + 1).
TILES = [
    ("ground_top_0", True), ("ground_top_1", True), ("ground_top_2", True),
    ("ground_fill_0", True), ("ground_fill_1", True),
    ("brick_0", True), ("brick_1", True),
    ("crate_0", True), ("spikes_0", False),
]
GID = {name: i + 1 for i, (name, _) in enumerate(TILES)}


def tileset():
    sheet = json.load(open(os.path.join(ROOT, "content/sprites/tiles.sprite.json")))
    tiles = []
    for i, (frame, solid) in enumerate(TILES):
        if frame not in sheet["frames"]:
            sys.exit(f"tiles sheet has no frame {frame}")
        tiles.append({"id": i, "properties": [
            {"name": "frame", "type": "string", "value": frame},
            {"name": "solid", "type": "bool", "value": solid}]})
    return {"firstgid": 1, "name": "tiles", "tilewidth": TILE, "tileheight": TILE,
            "tilecount": len(TILES), "columns": len(TILES), "margin": 0, "spacing": 2,
            "image": "../sprites/tiles.png", "imagewidth": 0, "imageheight": 0, "tiles": tiles}


class Grid:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.cells = [0] * (w * h)

    def put(self, x, y, name):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.cells[y * self.w + x] = GID[name]

    def ground(self, x0, x1, top):
        """Solid ground from column x0 to x1 (inclusive), its surface on row top, down to the bottom."""
        for x in range(x0, x1 + 1):
            end = "ground_top_1" if x == x0 else "ground_top_2" if x == x1 else "ground_top_0"
            self.put(x, top, end)
            for y in range(top + 1, self.h):
                self.put(x, y, "ground_fill_0" if (x + y) % 3 else "ground_fill_1")

    def block(self, x0, x1, y0, y1, name="brick_0"):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.put(x, y, name if (x + y) % 4 else "brick_1")


def scene1():
    g = Grid(160, 16)
    surface = 12                      # row of the ground's top: 4 units above the map's bottom
    g.ground(0, 29, surface)          # start
    g.block(0, 1, 2, surface - 1)     # a wall at the far left
    g.block(12, 14, surface - 2, surface - 1)   # a step: one jump
    # A ledge 4 units up, far enough from the step that only the double jump reaches it.
    g.block(24, 29, surface - 4, surface - 4)
    g.ground(36, 60, surface)         # after the first gap
    for x in range(45, 48):
        g.put(x, surface - 1, "spikes_0")      # spikes (their hurting zone is a placed object)
    g.ground(76, 110, surface)        # after the platform crossing
    g.block(85, 87, surface - 2, surface - 1)  # stairs of bricks
    g.block(88, 90, surface - 4, surface - 1)
    g.block(91, 93, surface - 6, surface - 1)
    g.put(80, surface - 1, "crate_0")
    g.put(81, surface - 1, "crate_0")
    g.put(80, surface - 2, "crate_0")
    g.ground(115, 159, surface)       # the last stretch
    g.block(157, 159, 2, surface - 1)  # the end wall
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False,
        "width": g.w, "height": g.h, "tilewidth": TILE, "tileheight": TILE,
        "nextlayerid": 2, "nextobjectid": 1,
        "tilesets": [tileset()],
        "layers": [{"id": 1, "name": "ground", "type": "tilelayer", "x": 0, "y": 0,
                    "width": g.w, "height": g.h, "opacity": 1, "visible": True, "data": g.cells}],
    }


# ---- the scene around the map

def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def call(target, component, op, arg=None):
    c = {"target": ref(target, component), "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def ui(name, anchor, pos, size, components, children=(), active=True, pivot=None):
    rect = {"type": "UiRect", "anchorMin": anchor, "anchorMax": anchor, "sizeDelta": size}
    if pivot:
        rect["pivot"] = pivot
    o = {"name": name, "transform": {"position": pos}, "components": [rect] + list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def fill(name, components, children=()):
    o = {"name": name, "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "sizeDelta": [0, 0]}] + list(components)}
    if children:
        o["children"] = list(children)
    return o


def label(text, size=28, color=(1, 1, 1, 1)):
    return fill("Label", [{"type": "Text", "text": text, "font": "_Fonts/Bramko_font", "fontSize": size,
                           "alignment": "MiddleCenter", "color": list(color)}, {"type": "Outline"}])


def hold_button(name, anchor, pos, icon, keys, press=None, release=None, held=None):
    hb = {"type": "HoldButton", "keys": keys}
    if press:
        hb["onPress"] = press
    if release:
        hb["onRelease"] = release
    if held:
        hb["whileHeld"] = held
    return ui(name, anchor, pos, [120, 120],
              [{"type": "Image", "sprite": "sprites/ui#button_round_0", "color": [1, 1, 1, 0.55]}, hb],
              [fill("Icon", [{"type": "Image", "sprite": "sprites/ui#" + icon, "raycastTarget": False}])])


def menu_button(name, pos, text, onclick):
    return ui(name, [0.5, 0.5], pos, [260, 64],
              [{"type": "Image", "sprite": "sprites/ui#button_square_0"}, {"type": "Button", "onClick": onclick}],
              [label(text, 26)])


def place(prefab, name, x, y):
    return {"prefab": prefab, "name": name, "transform": {"position": [x, y]}}


def scene1_scene():
    ground = 4.0  # the map's surface, in world units
    hero_gun = "Bramko/Gun"
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [8, 6, -10]},
         "components": [{"type": "Camera", "orthographicSize": 5, "clearColor": [0.45, 0.72, 0.95, 1]},
                        {"type": "AudioListener"},
                        # The level's music; the hero's death stops the camera's sound.
                        {"type": "AudioSource", "clip": "audio/music_level", "loop": True, "playOnEnable": True,
                         "volume": 0.5},
                        {"type": "CameraController", "isFollowing": True,
                         "cameraBounds": ref("Bounds", "BoxCollider"), "LeftBorder": ref("LeftBorder")}]},
        {"name": "Bounds", "transform": {"position": [80, 8]},
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [160, 16]}], "layer": 2},
        {"name": "LeftBorder", "components": [{"type": "BoxCollider", "size": [1, 40]}]},
        {"name": "Sky", "transform": {"position": [80, 8, 5]},
         "components": [{"type": "SpriteRenderer", "sprite": "sprites/bg_sky#sky_0", "sortingLayer": "Background",
                         "drawMode": "stretchToView"}]},
        {"name": "Level", "transform": {"position": [0, 16]},
         "components": [{"type": "Tilemap", "map": "maps/Scene1.json", "sheet": "sprites/tiles", "sortingOrder": 1}]},
        {"name": "Start", "transform": {"position": [4, ground + 1]}, "components": [{"type": "GameMaster"}]},
        {"name": "SafetyFloor", "transform": {"position": [4, -3]}, "components": [{"type": "My_Ground"}]},
        {"prefab": "Hero", "name": "Bramko", "transform": {"position": [4, ground + 1]},
         "overrides": [{"component": "SkarnHP", "fields": {"HealthBar": ref("Canvas/HealthBar"),
                                                           "restart_window": ref("Canvas/Restart")}}]},
        # A platform shuttles 4 units either side of its parent.
        {"name": "PlatformRail", "transform": {"position": [68.5, ground - 0.25]},
         "children": [place("MovingPlatform", "Platform", 0, 0)]},
        place("Checkpoint", "Checkpoint 1", 40.5, ground + 1),
        place("Checkpoint", "Checkpoint 2", 100.5, ground + 1),
        place("Paper", "Paper 1", 27.5, ground + 5),
        place("Paper", "Paper 2", 92.0, ground + 7),
        place("Paper", "Paper 3", 130.0, ground + 1),
        place("Spikes", "Spikes", 46.5, ground + 0.25),
        place("Target", "Target 1", 55.5, ground + 0.45),
        place("Target", "Target 2", 97.5, ground + 0.45),
        place("Target", "Target 3", 125.5, ground + 0.45),
        place("Target", "Target 4", 140.5, ground + 0.45),
        {"name": "Menus", "components": [
            {"type": "PauseMenu", "volume_slider": ref("Canvas/PausePanel/Volume", "Slider"),
             "pauseMenuUI": ref("Canvas/PausePanel"), "restart_window": ref("Canvas/Restart")}]},
    ]
    controls = [
        hold_button("Left", [0, 0], [100, 100], "arrow_left_0", ["LeftArrow", "A", "Horizontal-"],
                    press=[call("Bramko", "Skarn", "_Move", -1.0)], release=[call("Bramko", "Skarn", "_Move", 0.0)]),
        hold_button("Right", [0, 0], [250, 100], "arrow_right_0", ["RightArrow", "D", "Horizontal+"],
                    press=[call("Bramko", "Skarn", "_Move", 1.0)], release=[call("Bramko", "Skarn", "_Move", 0.0)]),
        # The hero reads "Jump" and Space himself; this one is the touch control.
        hold_button("Jump", [1, 0], [-100, 100], "jump_0", [], press=[call("Bramko", "Skarn", "_JumpAndroid")]),
        hold_button("Fire", [1, 0], [-250, 100], "fire_0", ["Fire1"],
                    press=[call(hero_gun, "FireScript2D", "_FireAndroid", True), call(hero_gun, "FireScript2D", "FireAnim")],
                    release=[call(hero_gun, "FireScript2D", "NotFireAnim")]),
        hold_button("Head", [1, 0], [-175, 240], "head_0", ["Z", "PadY"], held=[call("Bramko", "Skarn", "_Head")]),
        ui("Pause", [1, 1], [-60, -60], [80, 80],
           [{"type": "Image", "sprite": "sprites/ui#button_round_0", "color": [1, 1, 1, 0.7]},
            {"type": "Button", "onClick": [call("Menus", "PauseMenu", "Pause")]}],
           [fill("Icon", [{"type": "Image", "sprite": "sprites/ui#pause_0", "raycastTarget": False}])]),
    ]
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "CanvasSizing", "mode": "FitReference", "referenceSize": [1280, 720],
         "heightWeight": 0.5}],
        "children": [
            ui("HealthBar", [0, 1], [24, -24], [8 * 32, 32],
               [{"type": "Image", "color": [0, 0, 0, 0]}, {"type": "HorizontalLayout", "spacing": 4}],
               pivot=[0, 1]),
            *controls,
            ui("Restart", [0.5, 0.5], [0, 0], [520, 300],
               [{"type": "Image", "sprite": "sprites/ui#panel_0"}],
               [ui("Title", [0.5, 0.5], [0, 80], [480, 60], [{"type": "Text", "text": "Bramko fell!",
                   "font": "_Fonts/Bramko_font", "fontSize": 40, "alignment": "MiddleCenter",
                   "color": [0.2, 0.1, 0.05, 1]}]),
                ui("Hint", [0.5, 0.5], [0, 20], [480, 40], [{"type": "Text", "text": "R or Enter: try again",
                   "fontSize": 20, "alignment": "MiddleCenter", "color": [0.2, 0.1, 0.05, 1]}]),
                menu_button("Again", [0, -70], "Restart", [call("Menus", "PauseMenu", "_Restart")])],
               active=False),
            ui("PausePanel", [0.5, 0.5], [0, 0], [560, 480],
               [{"type": "Image", "sprite": "sprites/ui#panel_1", "color": [1, 1, 1, 0.92]}],
               [ui("Title", [0.5, 0.5], [0, 170], [480, 60], [{"type": "Text", "text": "Pause",
                   "font": "_Fonts/Bramko_font", "fontSize": 44, "alignment": "MiddleCenter"}]),
                menu_button("Resume", [0, 90], "Resume", [call("Menus", "PauseMenu", "Resume")]),
                ui("VolumeLabel", [0.5, 0.5], [0, 20], [300, 30], [{"type": "Text", "text": "Volume",
                   "fontSize": 22, "alignment": "MiddleCenter"}]),
                ui("Volume", [0.5, 0.5], [0, -15], [300, 24],
                   [{"type": "Image", "sprite": "sprites/ui#slider_bar_0"},
                    {"type": "Slider", "value": 0.5, "fillRect": ref("Canvas/PausePanel/Volume/Fill", "UiRect"),
                     "handleRect": ref("Canvas/PausePanel/Volume/Knob", "UiRect"),
                     "onValueChanged": [call("Menus", "PauseMenu", "SetVolume")]}],
                   [{"name": "Fill", "components": [
                       {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                       {"type": "Image", "sprite": "sprites/ui#slider_fill_0", "raycastTarget": False}]},
                    {"name": "Knob", "components": [
                       {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [30, 30]},
                       {"type": "Image", "sprite": "sprites/ui#slider_knob_0", "raycastTarget": False}]}]),
                menu_button("Again", [0, -95], "Restart", [call("Menus", "PauseMenu", "_Restart")]),
                menu_button("Quit", [0, -175], "Quit", [call("Menus", "PauseMenu", "QuitGame")])],
               active=False),
        ]}
    objects.append(canvas)
    return {"objects": objects}


def write(rel, data, compact=False):
    out = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        if compact:
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", rel)


def main():
    write("content/maps/Scene1.json", scene1(), compact=True)
    write("content/scenes/Scene1.json", scene1_scene())


if __name__ == "__main__":
    main()
