#!/usr/bin/env python3
"""Builds the game's localization content from its sources. Run from the repository root:
    python3 tools/gen_localization.py           # writes the files below
    python3 tools/gen_localization.py --check   # exits 1 when a written file is out of date

Sources: content/localization/keys.tsv (every string key, where it shows, its English text) and
content/localization/strings/<Language>.json (one per offered language: key -> text).
Output:
  content/resources/QuelmLocalizationPrefab.prefab.json  the store with every language's table
  content/sprites/flags.png + flags.sprite.json          the 32 flags, frames "<language>_flag"
  content/resources/LanguagePanel.prefab.json            the language panel: dropdown and flags
  content/resources/LanguageChoice.prefab.json           the object that applies the saved choice
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import Canvas, write_png  # noqa: E402
from sprites.common import RESOURCES, ROOT, SPRITES  # noqa: E402
from sprites.flags import FLAGS, H, W, draw_flag  # noqa: E402

SOURCES = os.path.join(ROOT, "content", "localization")

# The dropdown's items, by index; its labels are each language's own name.
OFFERED = [
    ("English", "English"), ("French", "Français"), ("Spanish", "Español"), ("Italian", "Italiano"),
    ("German", "Deutsch"), ("Korean", "한국어"), ("Chinese", "中文"), ("Japanese", "日本語"),
    ("Russian", "Русский"), ("Portuguese", "Português"), ("Polish", "Polski"), ("Czech", "Čeština"),
    ("Danish", "Dansk"), ("Finnish", "Suomi"), ("Hungarian", "Magyar"), ("Dutch", "Nederlands"),
    ("Swedish", "Svenska"), ("Thai", "ไทย"), ("Turkish", "Türkçe"),
]
# Every language the store knows, in the order of its enumeration.
ALL_LANGUAGES = [
    "English", "French", "Spanish", "Italian", "German", "Korean", "Chinese", "Japanese", "Russian",
    "Portuguese", "Polish", "Bengali", "Bosnian", "Catalan", "Czech", "Welsh", "Danish", "Finnish",
    "Hindi", "Croatian", "Hungarian", "Indonesian", "Dutch", "Slovak", "Albanian", "Serbian",
    "Swedish", "Swahili", "Tamil", "Thai", "Turkish", "Vietnamese",
]
FLAG_COLUMNS = 8
GUTTER = 2


def fail(message):
    sys.exit("gen_localization: " + message)


def read_keys():
    path = os.path.join(SOURCES, "keys.tsv")
    keys = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    if not lines or lines[0].split("\t") != ["key", "shown", "English"]:
        fail(path + ":1: the header must be key, shown, English")
    for n, line in enumerate(lines[1:], start=2):
        cols = line.split("\t")
        if len(cols) != 3 or not all(cols):
            fail("%s:%d: expected three tab-separated columns" % (path, n))
        if cols[0] in [k for k, _ in keys]:
            fail("%s:%d: key %s is listed twice" % (path, n, cols[0]))
        keys.append((cols[0], cols[2]))
    return keys


def read_language(language, keys):
    path = os.path.join(SOURCES, "strings", language + ".json")
    try:
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
    except (OSError, ValueError) as e:
        fail("%s: %s" % (path, e))
    names = [k for k, _ in keys]
    missing = [k for k in names if not table.get(k)]
    extra = [k for k in table if k not in names]
    if missing:
        fail("%s: no text for %s" % (path, ", ".join(missing)))
    if extra:
        fail("%s: keys that keys.tsv does not list: %s" % (path, ", ".join(extra)))
    return [[k, table[k]] for k in names]


def store_prefab(keys):
    english = dict(read_language("English", keys))
    for key, text in keys:
        if english[key] != text:
            fail("keys.tsv: the English text of %s differs from strings/English.json" % key)
    languages = [{"m_language": lang, "m_localizedStrings": read_language(lang, keys)} for lang, _ in OFFERED]
    store = {
        "type": "QuelmLocalization",
        "m_stringKeys": [k for k, _ in keys],
        "m_audiosKeys": [],
        "m_spriteKeys": [],
        "m_stringKeysRange": [0, len(keys)],
        "m_languages": languages,
    }
    return json.dumps({"name": "QuelmLocalization", "components": [store]}, ensure_ascii=False, indent=1) + "\n"


def flag_sheet():
    rows = (len(ALL_LANGUAGES) + FLAG_COLUMNS - 1) // FLAG_COLUMNS
    img = Canvas(FLAG_COLUMNS * (W + GUTTER) - GUTTER, rows * (H + GUTTER) - GUTTER)
    frames = []
    for i, language in enumerate(ALL_LANGUAGES):
        x, y = (i % FLAG_COLUMNS) * (W + GUTTER), (i // FLAG_COLUMNS) * (H + GUTTER)
        img.blit(draw_flag(language), x, y)
        frames.append('    "%s_flag": {"rect": [%d, %d, %d, %d]}' % (language.lower(), x, y, W, H))
    text = ('{\n  "texture": "flags.png",\n  "pixelsPerUnit": 32,\n  "filter": "point",\n'
            '  "frames": {\n%s\n  }\n}\n') % ",\n".join(frames)
    return img, text


def rect(size, anchor=None):
    out = {"type": "UiRect", "sizeDelta": size}
    if anchor:
        out["anchorMin"], out["anchorMax"] = anchor
    return out


def text_object(name, key, pos, size, font_size, color=(0.2, 0.1, 0.05, 1)):
    return {"name": name, "transform": {"position": pos}, "components": [
        rect(size),
        {"type": "Text", "text": "", "font": "_Fonts/Bramko_font", "fontSize": font_size,
         "alignment": "MiddleCenter", "color": list(color)},
        {"type": "LocalizedString", "key": key}]}


def language_panel():
    """The language choice as one block: title, dropdown and a grid of flags. The dropdown controller
    (My_Localization_Dropdown) sits on an object of the scene that is always active, pointing at it."""
    flags = []
    columns, step_x, step_y = 5, 58, 44
    for i, (language, _) in enumerate(OFFERED):
        col, row = i % columns, i // columns
        x = (col - (columns - 1) / 2) * step_x
        y = 40 - row * step_y
        flags.append({"name": language, "transform": {"position": [x, y]}, "components": [
            rect([48, 32]),
            {"type": "Image", "sprite": "sprites/flags#%s_flag" % language.lower()},
            {"type": "Button", "onClick": [
                {"target": {"ref": "Languages", "component": "Dropdown"}, "op": "SetValue", "arg": i}]},
            {"type": "Flag", "language": language}]})
    panel = {
        "name": "LanguagePanel",
        "components": [rect([320, 480]), {"type": "Image", "sprite": "sprites/ui#panel_1",
                                          "color": [1, 1, 1, 0.92]}],
        "children": [
            text_object("Title", "_14", [0, 180], [300, 90], 60, (1, 1, 1, 1)),
            {"name": "Languages", "transform": {"position": [0, 110]}, "components": [
                rect([280, 56]),
                {"type": "Image", "sprite": "sprites/ui#button_square_0"},
                {"type": "Dropdown", "options": [own for _, own in OFFERED],
                 "captionText": {"ref": "Languages/Label", "component": "Text"},
                 "itemHeight": 24, "itemFontSize": 18},
                {"type": "My_Loc"}],
             "children": [{"name": "Label", "components": [
                 rect([0, 0], anchor=([0, 0], [1, 1])),
                 {"type": "Text", "text": "English", "fontSize": 26, "alignment": "MiddleCenter",
                  "color": [1, 1, 1, 1]},
                 {"type": "Outline"}]}]},
            {"name": "Flags", "transform": {"position": [0, 10]}, "components": [rect([300, 200])],
             "children": flags},
        ],
    }
    return json.dumps(panel, ensure_ascii=False, indent=1) + "\n"


def language_choice():
    """Applies the saved language at the start of its scene and after every load. Every scene that shows
    text has one; where a language panel is shown, its localization_panel points at the panel."""
    choice = {"name": "Languages", "components": [{"type": "My_Localization_Dropdown"}]}
    return json.dumps(choice, indent=1) + "\n"


def outputs():
    keys = read_keys()
    if len(keys) < 38 or [k for k, _ in keys[:38]] != (
            ["_%d" % i for i in range(1, 18)] + ["_19", "_18"] + ["_%d" % i for i in range(20, 39)]):
        fail("keys.tsv must start with the 38 numbered keys in the store's order")
    img, sheet = flag_sheet()
    tmp = os.path.join("/tmp", "bramko_flags_%d.png" % os.getpid())
    write_png(tmp, img)
    with open(tmp, "rb") as f:
        png = f.read()
    os.remove(tmp)
    return {
        os.path.join(RESOURCES, "QuelmLocalizationPrefab.prefab.json"): store_prefab(keys).encode("utf-8"),
        os.path.join(RESOURCES, "LanguagePanel.prefab.json"): language_panel().encode("utf-8"),
        os.path.join(RESOURCES, "LanguageChoice.prefab.json"): language_choice().encode("utf-8"),
        os.path.join(SPRITES, "flags.sprite.json"): sheet.encode("utf-8"),
        os.path.join(SPRITES, "flags.png"): png,
    }


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, data in outputs().items():
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        if check:
            stale.append(os.path.relpath(path, ROOT))
        else:
            with open(path, "wb") as f:
                f.write(data)
            print("wrote", os.path.relpath(path, ROOT))
    if stale:
        fail("out of date (run python3 tools/gen_localization.py): " + ", ".join(stale))
    assert set(FLAGS) == set(ALL_LANGUAGES)


if __name__ == "__main__":
    main()
