#!/usr/bin/env python3
"""Starts a new level once: a Tiled map and the scene around it. From then on the map is the level's
source of truth and is drawn in the Tiled editor; this script never writes over a map or a scene that
exists.

    python3 tools/new_level.py NAME [--width 120] [--height 16] [--content DIR]

Writes content/maps/NAME.json (a strip of ground with the tileset content/sprites/tiles.tsj, the
sky and two parallax strips, the hidden ceiling at the view's top, the level start, the hero and the
camera bounds) and content/scenes/NAME.json (the camera, the
on-screen controls, the health bar, the pause menu and the restart window, naming the map). Add NAME
to "buildList" in content/project.json to play it.
"""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TILE = 32  # pixels per tile; one tile is one world unit
TILESET = "../sprites/tiles.tsj"
# Tile numbers of the map (the tileset's tile id + 1, its firstgid being 1): cells of the tile grid.
GROUND_TOP, GROUND_LEFT, GROUND_RIGHT, GROUND_FILL, GROUND_FILL_2 = 1, 2, 3, 4, 5
BRICK, BRICK_CRACKED, CRATE, SPIKES = 6, 7, 8, 9


def tiled_json(m):
    """The map as text, with one map row per line in tile layers so a position points at a row."""
    text = json.dumps(m, indent=1)
    for layer in m["layers"]:
        if layer.get("type") != "tilelayer":
            continue
        flat = json.dumps(layer["data"], indent=1)
        w = m["width"]
        rows = [", ".join(str(v) for v in layer["data"][y * w:(y + 1) * w]) for y in range(m["height"])]
        text = text.replace(flat.replace("\n", "\n   "), "[\n    " + ",\n    ".join(rows) + "]", 1)
    json.loads(text)
    return text + "\n"


def prop(name, value, kind=None):
    if kind is None:
        kind = {bool: "bool", int: "int", float: "float"}.get(type(value), "string")
    return {"name": name, "type": kind, "value": value}


def backdrop(layer_id, name, picture, parallax, offset_y, order):
    """A parallax background strip repeated across the map."""
    return {"id": layer_id, "name": name, "type": "imagelayer", "image": "../sprites/%s.png" % picture,
            "x": 0, "y": 0, "offsetx": 0, "offsety": offset_y, "parallaxx": parallax, "parallaxy": 1,
            "repeatx": True, "repeaty": False, "opacity": 1, "visible": True,
            "properties": [prop("sortingLayer", "Background"), prop("sortingOrder", order)]}


class Level:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.cells = [0] * (width * height)
        self.objects = []
        # A hidden solid row at the camera view's top (the ground's top + 7): the camera follows only
        # sideways, so nothing the hero reaches may lie above it.
        self.ceiling = [0] * (width * height)
        for x in range(width):
            self.ceiling[(height - 12) * width + x] = BRICK

    def put(self, x, y, tile):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.cells[y * self.w + x] = tile

    def ground(self, x0, x1, top):
        """Solid ground from column x0 to x1 (inclusive), its surface on row top, down to the bottom."""
        for x in range(x0, x1 + 1):
            self.put(x, top, GROUND_LEFT if x == x0 else GROUND_RIGHT if x == x1 else GROUND_TOP)
            for y in range(top + 1, self.h):
                self.put(x, y, GROUND_FILL if (x + y) % 3 else GROUND_FILL_2)

    def place(self, kind, name, x, y, props=(), rect=None):
        """A map object at world position (x, y) of a map whose top-left sits at (0, height)."""
        o = {"id": len(self.objects) + 1, "name": name, "type": kind, "rotation": 0, "visible": True}
        if rect:
            o.update(x=(x - rect[0] / 2) * TILE, y=(self.h - y - rect[1] / 2) * TILE, width=rect[0] * TILE,
                     height=rect[1] * TILE)
        else:
            o.update(x=x * TILE, y=(self.h - y) * TILE, width=0, height=0, point=True)
        if props:
            o["properties"] = list(props)
        self.objects.append(o)

    def map(self):
        return {
            "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
            "renderorder": "right-down", "infinite": False, "compressionlevel": -1,
            "width": self.w, "height": self.h, "tilewidth": TILE, "tileheight": TILE,
            "nextlayerid": 7, "nextobjectid": len(self.objects) + 1,
            "tilesets": [{"firstgid": 1, "source": TILESET}],
            "layers": [
                {"id": 1, "name": "sky", "type": "imagelayer", "image": "../sprites/bg_sky.png",
                 "x": 0, "y": 0, "offsetx": 0, "offsety": 0, "parallaxx": 0, "parallaxy": 0,
                 "opacity": 1, "visible": True,
                 "properties": [prop("sortingLayer", "Background"), prop("drawMode", "stretchToView")]},
                backdrop(5, "mountains", "bg_mountains", 0.2, (self.h - 8.5) * TILE, 1),
                backdrop(6, "hills", "bg_hills", 0.5, (self.h - 7) * TILE, 2),
                {"id": 2, "name": "ground", "type": "tilelayer", "x": 0, "y": 0, "width": self.w,
                 "height": self.h, "opacity": 1, "visible": True, "data": self.cells},
                {"id": 4, "name": "ceiling", "type": "tilelayer", "x": 0, "y": 0, "width": self.w,
                 "height": self.h, "opacity": 1, "visible": False, "data": self.ceiling},
                {"id": 3, "name": "objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
                 "opacity": 1, "visible": True, "objects": self.objects},
            ],
        }


def starter_map(width, height):
    lv = Level(width, height)
    surface = height - 4  # the ground's top row: 4 units above the map's bottom
    lv.ground(0, width - 1, surface)
    ground = height - surface
    lv.place("BoxCollider", "Bounds", width / 2, height / 2, [prop("layer", 2), prop("BoxCollider.isTrigger", True)],
             rect=(width, height))
    lv.place("GameMaster", "Start", 4, ground + 1)
    lv.place("Hero", "Player", 4, ground + 1, [prop("SkarnHP.HealthBar", "Canvas/HealthBar"),
                                               prop("SkarnHP.restart_window", "Canvas/Restart")])
    return lv.map()


def starter_scene(content, name, height):
    """The scene of the first level, whose level objects live in its map: what every level shares."""
    with open(os.path.join(content, "scenes", "Scene1.json")) as f:
        scene = json.load(f)
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "Tilemap":
                c["map"] = "maps/%s.json" % name
                # The map's top-left corner: its bottom row then sits at y 0, its ground's top at y 4.
                o.setdefault("transform", {})["position"] = [0, height]
    return scene


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("name")
    ap.add_argument("--width", type=int, default=120)
    ap.add_argument("--height", type=int, default=16)
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    a = ap.parse_args(argv)
    if not (20 <= a.width <= 10000 and 12 <= a.height <= 64):
        sys.exit("a level is 20 to 10000 tiles wide and 12 to 64 high")
    if not all(c.isalnum() or c in " _-()=" for c in a.name):
        sys.exit("a level name has letters, digits, spaces and _-()= only")
    targets = {os.path.join(a.content, "maps", a.name + ".json"): tiled_json(starter_map(a.width, a.height)),
               os.path.join(a.content, "scenes", a.name + ".json"):
                   json.dumps(starter_scene(a.content, a.name, a.height), indent=1) + "\n"}
    for path in targets:
        if os.path.exists(path):
            sys.exit("%s exists: open it in Tiled instead (this script only starts new levels)" % path)
    for path, text in targets.items():
        with open(path, "w") as f:
            f.write(text)
        print("wrote", path)
    print("next: draw maps/%s.json in Tiled and add \"%s\" to \"buildList\" in project.json" % (a.name, a.name))


if __name__ == "__main__":
    main(sys.argv[1:])
