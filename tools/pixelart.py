"""Tiny pixel-art toolkit for the content generators: an RGBA canvas with a few drawing
primitives, a sprite-sheet packer that writes the PNG and its .sprite.json, and a PNG writer.

Standard library only, so the generators run anywhere python3 does. Everything is integer and
deterministic: the same script always writes the same bytes.
"""

import json
import math
import os
import struct
import zlib


def rgb(hexstr, a=255):
    """'#rrggbb' -> (r, g, b, a)."""
    h = hexstr.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def mix(c1, c2, t):
    """Linear blend of two RGBA colours, t in 0..1."""
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def shade(c, f):
    """Darken (f < 1) or lighten (f > 1) a colour, keeping alpha."""
    if f <= 1:
        return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])
    t = f - 1
    return (int(c[0] + (255 - c[0]) * t), int(c[1] + (255 - c[1]) * t), int(c[2] + (255 - c[2]) * t), c[3])


class Canvas:
    """A w x h grid of RGBA tuples; None is fully transparent."""

    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.p = [None] * (w * h)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.p = list(self.p)
        return c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.p[y * self.w + x]
        return None

    def set(self, x, y, c):
        x = int(x)
        y = int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            if c is not None and c[3] < 255 and self.p[y * self.w + x] is not None and c[3] > 0:
                self.p[y * self.w + x] = blend_over(self.p[y * self.w + x], c)
            else:
                self.p[y * self.w + x] = c

    def rect(self, x, y, w, h, c):
        for yy in range(int(y), int(y + h)):
            for xx in range(int(x), int(x + w)):
                self.set(xx, yy, c)

    def frame_rect(self, x, y, w, h, c):
        for xx in range(x, x + w):
            self.set(xx, y, c)
            self.set(xx, y + h - 1, c)
        for yy in range(y, y + h):
            self.set(x, yy, c)
            self.set(x + w - 1, yy, c)

    def line(self, x0, y0, x1, y1, c):
        for x, y in line_points(x0, y0, x1, y1):
            self.set(x, y, c)

    def thick_line(self, x0, y0, x1, y1, w, c):
        """A limb: squares of side w along the line, centred on it."""
        o = (w - 1) // 2
        for x, y in line_points(x0, y0, x1, y1):
            self.rect(x - o, y - o, w, w, c)

    def ellipse(self, cx, cy, rx, ry, c, ymax=None):
        """Filled ellipse over pixel centres; a centre of x.5 gives an even width."""
        if rx <= 0 or ry <= 0:
            return
        for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
                dx = (x - cx) / rx
                dy = (y - cy) / ry
                if dx * dx + dy * dy <= 1.0 and (ymax is None or y <= ymax):
                    self.set(x, y, c)

    def circle(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def ring(self, cx, cy, r_out, r_in, c):
        for y in range(int(cy - r_out) - 1, int(cy + r_out) + 2):
            for x in range(int(cx - r_out) - 1, int(cx + r_out) + 2):
                d = math.hypot(x - cx, y - cy)
                if r_in <= d <= r_out:
                    self.set(x, y, c)

    def poly(self, pts, c):
        """Even-odd scanline fill sampled at pixel centres."""
        ys = [p[1] for p in pts]
        n = len(pts)
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            sy = y + 0.5
            xs = []
            for i in range(n):
                x0, y0 = pts[i]
                x1, y1 = pts[(i + 1) % n]
                if (y0 <= sy < y1) or (y1 <= sy < y0):
                    xs.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.set(x, y, c)

    def outline(self, c, diagonal=False, only_outside=True):
        """Surround every opaque pixel with c on its empty neighbours (the classic sprite outline)."""
        src = list(self.p)
        nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            nb += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if src[y * self.w + x] is not None:
                    continue
                for dx, dy in nb:
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < self.w and 0 <= yy < self.h and src[yy * self.w + xx] is not None:
                        if src[yy * self.w + xx][3] >= 128:
                            self.p[y * self.w + x] = c
                            break
        return self

    def blit(self, src, dx, dy, flip_x=False):
        for y in range(src.h):
            for x in range(src.w):
                c = src.p[y * src.w + (src.w - 1 - x if flip_x else x)]
                if c is not None:
                    self.set(dx + x, dy + y, c)
        return self

    def flipped(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                c.p[y * self.w + x] = self.p[y * self.w + self.w - 1 - x]
        return c

    def flipped_v(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            c.p[y * self.w:(y + 1) * self.w] = self.p[(self.h - 1 - y) * self.w:(self.h - y) * self.w]
        return c

    def rotated90(self, turns):
        """Rotate clockwise by 90 degrees `turns` times (square canvases keep their size)."""
        c = self
        for _ in range(turns % 4):
            r = Canvas(c.h, c.w)
            for y in range(c.h):
                for x in range(c.w):
                    r.p[x * r.w + (c.h - 1 - y)] = c.p[y * c.w + x]
            c = r
        return c

    def rotated(self, deg, cx=None, cy=None):
        """Nearest-neighbour rotation about (cx, cy), clockwise on screen for positive deg."""
        cx = self.w / 2 if cx is None else cx
        cy = self.h / 2 if cy is None else cy
        a = math.radians(deg)
        ca, sa = math.cos(a), math.sin(a)
        r = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5 - cx, y + 0.5 - cy
                sx = ca * px + sa * py + cx
                sy = -sa * px + ca * py + cy
                r.p[y * self.w + x] = self.get(int(math.floor(sx)), int(math.floor(sy)))
        return r

    def shear_cols(self, k, cx):
        """Shift each column vertically by round((x - cx) * k): a pixel-clean small tilt."""
        r = Canvas(self.w, self.h)
        for x in range(self.w):
            off = int(round((x - cx) * k))
            for y in range(self.h):
                c = self.p[y * self.w + x]
                if c is not None:
                    r.set(x, y + off, c)
        return r

    def shifted(self, dx, dy):
        r = Canvas(self.w, self.h)
        return r.blit(self, dx, dy)

    def map(self, fn):
        r = Canvas(self.w, self.h)
        r.p = [None if c is None else fn(c) for c in self.p]
        r.p = [None if (c is None or c[3] == 0) else c for c in r.p]
        return r

    def tinted(self, color, t):
        return self.map(lambda c: mix(c, (color[0], color[1], color[2], c[3]), t))

    def faded(self, alpha_scale):
        return self.map(lambda c: (c[0], c[1], c[2], int(c[3] * alpha_scale)))

    def bbox(self):
        xs = [i % self.w for i, c in enumerate(self.p) if c is not None]
        ys = [i // self.w for i, c in enumerate(self.p) if c is not None]
        if not xs:
            return None
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)

    def drop_to_bottom(self, bottom=None):
        """Move the content down so its lowest pixel sits on row `bottom` (default: last row)."""
        bb = self.bbox()
        if bb is None:
            return self
        bottom = self.h - 1 if bottom is None else bottom
        return self.shifted(0, bottom - (bb[3] - 1))

    def scaled(self, k):
        r = Canvas(self.w * k, self.h * k)
        for y in range(r.h):
            for x in range(r.w):
                r.p[y * r.w + x] = self.p[(y // k) * self.w + x // k]
        return r


def blend_over(dst, src):
    a = src[3] / 255.0
    da = dst[3] / 255.0
    oa = a + da * (1 - a)
    if oa <= 0:
        return None
    return tuple(int(round((src[i] * a + dst[i] * da * (1 - a)) / oa)) for i in range(3)) + (int(round(oa * 255)),)


def line_points(x0, y0, x1, y1):
    x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
    dx = abs(x1 - x0)
    dy = -abs(y1 - y0)
    sx = 1 if x0 < x1 else -1
    sy = 1 if y0 < y1 else -1
    err = dx + dy
    pts = []
    while True:
        pts.append((x0, y0))
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy
    return pts


def write_png(path, canvas):
    """RGBA8 PNG, filter 0 on every row, fixed compression: byte-identical across runs."""
    raw = bytearray()
    for y in range(canvas.h):
        raw.append(0)
        for x in range(canvas.w):
            c = canvas.p[y * canvas.w + x]
            raw.extend(c if c is not None else (0, 0, 0, 0))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def read_png(path):
    """Reads back the PNGs written above (RGBA8, any filter) into a Canvas; used by checks and previews."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos = 8
    idat = b""
    w = h = 0
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype == 6, "only RGBA8 is read"
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    c = Canvas(w, h)
    stride = w * 4
    prev = bytearray(stride)
    i = 0
    for y in range(h):
        ft = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            cc = prev[x - 4] if x >= 4 else 0
            if ft == 1:
                line[x] = (line[x] + a) & 255
            elif ft == 2:
                line[x] = (line[x] + b) & 255
            elif ft == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - cc
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - cc)
                pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else cc)
                line[x] = (line[x] + pr) & 255
        for x in range(w):
            px = tuple(line[x * 4:x * 4 + 4])
            c.p[y * w + x] = px if px[3] else None
        prev = line
    return c


class Sheet:
    """Collects named frames and packs them one state per row, with a transparent gutter between
    frames so point-filtered sampling at a frame's edge never picks up its neighbour."""

    GUTTER = 2

    def __init__(self, name, pixels_per_unit=32):
        self.name = name
        self.ppu = pixels_per_unit
        self.rows = []  # (state, [canvas], pivot)

    def add(self, state, frames, pivot=(0.5, 0.5)):
        if isinstance(frames, Canvas):
            frames = [frames]
        assert frames, state
        assert all(st != state for st, _, _ in self.rows), "duplicate state " + state
        self.rows.append((state, list(frames), pivot))

    def frame_names(self):
        return ["%s_%d" % (st, i) for st, fr, _ in self.rows for i in range(len(fr))]

    def build(self):
        g = self.GUTTER
        width = max(sum(f.w for f in fr) + g * (len(fr) - 1) for _, fr, _ in self.rows)
        height = sum(max(f.h for f in fr) for _, fr, _ in self.rows) + g * (len(self.rows) - 1)
        img = Canvas(width, height)
        frames = []
        y = 0
        for state, fr, pivot in self.rows:
            x = 0
            for i, f in enumerate(fr):
                img.blit(f, x, y)
                frames.append(("%s_%d" % (state, i), [x, y, f.w, f.h], list(pivot)))
                x += f.w + g
            y += max(f.h for f in fr) + g
        return img, frames

    def write(self, out_dir):
        img, frames = self.build()
        write_png(os.path.join(out_dir, self.name + ".png"), img)
        lines = []
        for name, r, pv in frames:
            lines.append(
                '    %s: {"rect": [%d, %d, %d, %d], "pivot": [%s, %s]}'
                % (json.dumps(name), r[0], r[1], r[2], r[3], _num(pv[0]), _num(pv[1]))
            )
        text = (
            "{\n"
            '  "texture": %s,\n'
            '  "pixelsPerUnit": %d,\n'
            '  "filter": "point",\n'
            '  "frames": {\n%s\n  }\n'
            "}\n"
        ) % (json.dumps(self.name + ".png"), self.ppu, ",\n".join(lines))
        json.loads(text)  # keep the hand-formatted file valid JSON
        with open(os.path.join(out_dir, self.name + ".sprite.json"), "w") as f:
            f.write(text)
        return img, frames


class TileGrid(Sheet):
    """Tiles on a fixed grid, as the Tiled editor cuts a tileset's picture: tile k sits in column
    k % columns and row k // columns, cells `cell` pixels square with the gutter between them. Writes
    the sprite sheet and the Tiled tileset beside it (<name>.tsj), whose tiles carry the bool
    property "solid", so the editor shows exactly the tiles the game draws."""

    def __init__(self, name, cell, columns, pixels_per_unit=32):
        super().__init__(name, pixels_per_unit)
        self.cell = cell
        self.columns = columns
        self.solid = {}

    def add(self, state, frames, pivot=(0.5, 0.5), solid=False):
        super().add(state, frames, pivot)
        self.solid[state] = solid

    def cells(self):
        return [(st, i, f, pv) for st, fr, pv in self.rows for i, f in enumerate(fr)]

    def size(self):
        g, n = self.GUTTER, len(self.cells())
        rows = (n + self.columns - 1) // self.columns
        return self.columns * (self.cell + g) - g, rows * (self.cell + g) - g

    def build(self):
        g = self.GUTTER
        img = Canvas(*self.size())
        frames = []
        for k, (state, i, f, pivot) in enumerate(self.cells()):
            assert f.w <= self.cell and f.h <= self.cell, "%s_%d is larger than a cell" % (state, i)
            x, y = (k % self.columns) * (self.cell + g), (k // self.columns) * (self.cell + g)
            img.blit(f, x, y)
            frames.append(("%s_%d" % (state, i), [x, y, f.w, f.h], list(pivot)))
        return img, frames

    def write(self, out_dir):
        img, frames = super().write(out_dir)
        width, height = self.size()
        tiles = ",\n".join(
            '  {"id": %d, "properties": [{"name": "solid", "type": "bool", "value": %s}]}'
            % (k, "true" if self.solid[st] else "false") for k, (st, _, _, _) in enumerate(self.cells()))
        text = (
            '{"type": "tileset", "version": "1.10", "tiledversion": "1.10.2", "name": %s,\n'
            ' "image": %s, "imagewidth": %d, "imageheight": %d,\n'
            ' "tilewidth": %d, "tileheight": %d, "columns": %d, "tilecount": %d, "margin": 0, "spacing": %d,\n'
            ' "tiles": [\n%s\n ]}\n'
        ) % (json.dumps(self.name), json.dumps(self.name + ".png"), width, height, self.cell, self.cell,
             self.columns, len(frames), self.GUTTER, tiles)
        json.loads(text)
        with open(os.path.join(out_dir, self.name + ".tsj"), "w") as f:
            f.write(text)
        return img, frames

def _num(v):
    s = repr(round(float(v), 4))
    return s[:-2] if s.endswith(".0") else s
