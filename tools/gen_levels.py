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
    g.block(20, 23, surface - 4, surface - 4)   # a ledge: needs the double jump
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


def main():
    out = os.path.join(ROOT, "content/maps/Scene1.json")
    with open(out, "w") as f:
        json.dump(scene1(), f, separators=(",", ":"))
        f.write("\n")
    print("wrote", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
