#!/usr/bin/env python3
"""Writes the scenes around the levels: "Splash", "(0) Menu", "(1) Intro" and the loader scenes,
with the settings panel prefab that the menu and the pause menus share, and the intro's video.

    python3 tools/gen_menu_scenes.py

It also adds the settings to the pause panel of each level in PAUSE_LEVELS that lacks them.

The scenes are data like any other (the editor-friendly JSON of content/scenes); this script keeps
their many similar buttons consistent. Change it and rerun rather than editing the output.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "content", "scenes")
RESOURCES = os.path.join(ROOT, "content", "resources")

FONT = "_Fonts/Bramko_font"
INK = [0.2, 0.1, 0.05, 1]
WHITE = [1, 1, 1, 1]
CLICK, HOVER = "audio/button_click", "audio/button_hover"

# Each loader: its scene name and the level it enters from the start.
LOADERS = {"Load (7) Scene2": "(7) Scene2"}


def rect(anchor=(0.5, 0.5), size=(100, 100), pivot=None, stretch=False):
    r = {"type": "UiRect", "anchorMin": [0, 0] if stretch else list(anchor),
         "anchorMax": [1, 1] if stretch else list(anchor), "sizeDelta": [0, 0] if stretch else list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def obj(name, components=(), children=(), pos=None, active=True, **extra):
    o = {"name": name}
    if pos is not None:
        o["transform"] = {"position": list(pos)}
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    o.update(extra)
    return o


def text(name, s, pos=(0, 0), size=(400, 40), font_size=24, color=INK, anchor=(0.5, 0.5), font=FONT,
         align="MiddleCenter", active=True, extra=()):
    return obj(name, [rect(anchor, size), {"type": "Text", "text": s, "font": font, "fontSize": font_size,
                                           "alignment": align, "color": color}] + list(extra), pos=pos,
               active=active)


def call(target, component, op, arg=None):
    c = {"target": {"ref": target, "component": component}, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def label(s, font_size=26):
    return obj("Label", [rect(stretch=True), {"type": "Text", "text": s, "font": FONT, "fontSize": font_size,
                                              "alignment": "MiddleCenter", "color": WHITE,
                                              "raycastTarget": False},
                         {"type": "Outline"}])


def sounds():
    return [{"type": "ButtonSound", "sound": CLICK, "mouse": HOVER}, {"type": "ButtonLook"}]


def button(name, caption, pos, calls, size=(300, 60), anchor=(0.5, 0.5), font_size=26, wobble=False):
    lab = label(caption, font_size)
    if wobble:  # the title screen's labels dance while their button is hovered
        lab["components"].append({"type": "My_Move", "Dont_play_onStart": True, "magnitude": [0, 3]})
    return obj(name, [rect(anchor, size), {"type": "Image", "sprite": "sprites/ui#button_square_0"},
                      {"type": "Button", "onClick": calls}] + sounds(), [lab], pos=pos)


def toggle(name, pos, calls, path, extra=(), size=(48, 48)):
    """path: where the toggle sits, as references from its scene or prefab root name it."""
    return obj(name, [rect((0.5, 0.5), size), {"type": "Image", "sprite": "sprites/ui#toggle_0"},
                      {"type": "Toggle", "graphic": {"ref": path + "/Check", "component": "Image"},
                       "onValueChanged": calls}] + list(extra) + sounds(),
               [obj("Check", [rect(stretch=True), {"type": "Image", "sprite": "sprites/ui#toggle_1",
                                                   "raycastTarget": False}])], pos=pos)


def fix_paths(o, prefix):
    """Paths inside a subtree built with local names, made relative to the prefab root."""
    s = json.dumps(o)
    return json.loads(s.replace('"ref": "@', '"ref": "' + prefix))


def slider(name, pos, calls, value, width=260):
    return obj(name, [rect((0.5, 0.5), (width, 24)), {"type": "Image", "sprite": "sprites/ui#slider_bar_0"},
                      {"type": "Slider", "value": value,
                       "fillRect": {"ref": "@" + name + "/Fill", "component": "UiRect"},
                       "handleRect": {"ref": "@" + name + "/Knob", "component": "UiRect"},
                       "onValueChanged": calls}, {"type": "ButtonLook"}],
               [obj("Fill", [rect(stretch=True), {"type": "Image", "sprite": "sprites/ui#slider_fill_0",
                                                  "raycastTarget": False}]),
                obj("Knob", [rect((0.5, 0.5), (30, 30)), {"type": "Image", "sprite": "sprites/ui#slider_knob_0",
                                                          "raycastTarget": False}])], pos=pos)


def dropdown(name, pos, calls, width=260):
    return obj(name, [rect((0.5, 0.5), (width, 40)), {"type": "Image", "sprite": "sprites/ui#button_square_1"},
                      {"type": "Dropdown", "captionText": {"ref": "@" + name + "/Caption", "component": "Text"},
                       "onValueChanged": calls, "itemHeight": 36, "itemFontSize": 20}] + sounds(),
               [obj("Caption", [rect(stretch=True), {"type": "Text", "text": "", "fontSize": 20,
                                                     "alignment": "MiddleCenter", "color": WHITE,
                                                     "raycastTarget": False}])], pos=pos)


# ---------------------------------------------------------------------------------------------------
# The settings panel: one prefab for the main menu and the pause menus.
# ---------------------------------------------------------------------------------------------------

def settings_panel():
    me = "SettingsPanel"  # prefab refs are from the root: "" is the root, "Window/..." its children
    col_l, col_r = -210, 230
    rows = [150, 95, 40, -15, -70, -125, -180]

    def row_label(s, y, x=col_l - 200):
        return text("Label " + s, s, pos=(x, y), size=(190, 40), font_size=22, align="MiddleRight", color=WHITE)

    left = [
        row_label("Volume", rows[0]),
        slider("Volume", (col_l + 30, rows[0]), [call("", "SettingsMenu", "SetVolume")], 0.5),
        row_label("Quality", rows[1]),
        dropdown("Quality", (col_l + 30, rows[1]), [call("", "SettingsMenu", "SetQuality")]),
        row_label("Resolution", rows[2]),
        dropdown("Resolution", (col_l + 30, rows[2]), [call("", "SettingsMenu", "SetResolution")]),
        row_label("Full screen", rows[3]),
        toggle("FullScreen", (col_l - 70, rows[3]), [call("", "SettingsMenu", "SetFullscreen")], "@FullScreen"),
        row_label("Hardcore", rows[4]),
        toggle("Hardcore", (col_l - 70, rows[4]), [call("@Hardcore", "My_HardCore", "_Choose", 1)], "@Hardcore",
               extra=[{"type": "My_HardCore"}]),
        row_label("Controls size", rows[5]),
        slider("ControlsSize", (col_l + 30, rows[5]), [call("", "SettingsMenu", "SetControlsSize")], 1.0),
        row_label("Controls opacity", rows[6]),
        slider("ControlsOpacity", (col_l + 30, rows[6]), [call("", "SettingsMenu", "SetControlsOpacity")], 1.0),
    ]
    right = [text("Keys", "Keys and pad", pos=(col_r, rows[0]), size=(380, 40), font_size=24, color=WHITE)]
    binds = [("Left", "Horizontal-", False), ("Right", "Horizontal+", False), ("Jump", "Jump", False),
             ("Fire", "Fire1", False), ("Jump (pad)", "Jump", True), ("Fire (pad)", "Fire1", True)]
    for i, (caption, action, pad) in enumerate(binds):
        y = rows[i + 1]
        name = "Bind " + caption
        right.append(text("Label " + name, caption, pos=(col_r - 95, y), size=(170, 40), font_size=20,
                          align="MiddleRight", color=WHITE))
        b = button(name, "-", (col_r + 90, y), [call("@" + name, "KeyRebind", "_Listen")], size=(170, 44),
                   font_size=20)
        b["components"].append({"type": "KeyRebind", "action": action, "pad": pad,
                                "label": {"ref": "@" + name + "/Label", "component": "Text"}})
        right.append(b)
    window_children = [text("Title", "Settings", pos=(0, 225), size=(600, 72), font_size=44, color=WHITE)] + left + \
        right + [
        # The music and effect volumes and switches of the sound manager, under the key bindings.
        {"prefab": "SoundManagerUI", "name": "Sound",
         "transform": {"position": [col_r, -236], "scale": [0.85, 0.85, 1]}},
        button("Close", "Back", (col_l + 30, -235), [call("Window", "MenuPanel", "Close")], size=(220, 56)),
    ]
    # The window shades the whole screen (and takes the pointer there, so the menu under it waits);
    # the panel with the controls sits in its middle.
    panel = obj("Panel", [rect((0.5, 0.5), (1000, 540)), {"type": "Image", "sprite": "sprites/ui#panel_1"}],
                window_children)
    window = obj("Window", [rect(stretch=True), {"type": "Image", "sprite": "sprites/ui#white_0",
                                                  "color": [0.02, 0.03, 0.08, 0.7]},
                            {"type": "MenuPanel"},
                            {"type": "MenuFocus", "first": {"ref": "@Volume"},
                             "onCancel": [call("Window", "MenuPanel", "Close")]}],
                 [panel], active=False)
    window = fix_paths(window, "Window/Panel/")
    root = obj(me, [rect(stretch=True),
                    {"type": "SettingsMenu",
                     "volume_slider": {"ref": "Window/Panel/Volume", "component": "Slider"},
                     "quality_dropdown": {"ref": "Window/Panel/Quality", "component": "Dropdown"},
                     "resolutionDropdown": {"ref": "Window/Panel/Resolution", "component": "Dropdown"},
                     "fullscreen_toggle": {"ref": "Window/Panel/FullScreen", "component": "Toggle"},
                     "controls_size_slider": {"ref": "Window/Panel/ControlsSize", "component": "Slider"},
                     "controls_opacity_slider": {"ref": "Window/Panel/ControlsOpacity", "component": "Slider"}}],
               [window])
    return root


# ---------------------------------------------------------------------------------------------------
# Scenes
# ---------------------------------------------------------------------------------------------------

def camera(color, size=5):
    comps = [{"type": "Camera", "orthographicSize": size, "clearColor": color}, {"type": "AudioListener"}]
    return obj("Main Camera", comps, pos=(0, 0, -10), tag="MainCamera")


def music(track):
    """The scene's music, played by the sound manager that lives on from scene to scene."""
    return {"prefab": "SoundManager", "name": "Music",
            "overrides": [{"component": "SoundManager", "fields": {"musics": [track]}}]}


def languages(panel=None):
    """The object that puts the chosen language back at every start and scene load (and the panel
    whose list it keeps showing the choice, when the scene has one)."""
    o = {"prefab": "LanguageChoice", "name": "Languages"}
    if panel:
        o["overrides"] = [{"component": "My_Localization_Dropdown",
                           "fields": {"localization_panel": {"ref": panel}}}]
    return o


def canvas(name, children, order=0):
    return obj(name, [{"type": "Canvas", "sortingOrder": order},
                      {"type": "CanvasSizing", "mode": "FitReference", "referenceSize": [1280, 720],
                       "heightWeight": 0.5}], children)


def splash():
    fade = obj("Splash", [rect(stretch=True), {"type": "UiGroup", "alpha": 0}, {"type": "My_Splash"}], [
        obj("Back", [rect(stretch=True), {"type": "Image", "sprite": "sprites/ui#white_0",
                                          "color": [0.08, 0.1, 0.2, 1]}]),
        obj("Logo", [rect((0.5, 0.5), (620, 124)), {"type": "Image", "sprite": "sprites/title#logo_0"}],
            pos=(0, 80)),
        obj("Hero", [rect((0.5, 0.5), (160, 160)), {"type": "Image", "sprite": "sprites/bramko#idle_0"}],
            pos=(0, -110)),
    ])
    return {"objects": [camera([0, 0, 0, 1]), languages(), canvas("Canvas", [fade])]}


def backdrop():
    """The title screen's drifting landscape: three copies of each layer along a strip that My_Canvas
    slides left and starts over after 990 units, so the copies are 990 apart and the loop has no seam."""
    tiles = []
    for i in range(3):
        x = i * 990 - 640 + 495
        tiles.append(obj("Sky %d" % i, [rect((0.5, 0.5), (992, 720)), {"type": "Image",
                                                                       "sprite": "sprites/bg_sky#sky_0"}],
                         pos=(x, 0)))
    for i in range(3):
        x = i * 990 - 640 + 495
        tiles.append(obj("Mountains %d" % i, [rect((0.5, 0.5), (992, 310)), {"type": "QualityDetail", "minLevel": 1}],
                         [obj("Layer", [rect(stretch=True), {"type": "Image",
                                                             "sprite": "sprites/bg_mountains#mountains_0"}])],
                         pos=(x, -120)))
    for i in range(3):
        x = i * 990 - 640 + 495
        tiles.append(obj("Clouds %d" % i, [rect((0.5, 0.5), (300, 110)), {"type": "QualityDetail", "minLevel": 2}],
                         [obj("Cloud", [rect(stretch=True), {"type": "Image", "sprite": "sprites/clouds#cloud_2"}])],
                         pos=(x - 200, 220)))
        tiles.append(obj("Hills %d" % i, [rect((0.5, 0.5), (992, 250)), {"type": "Image",
                                                                          "sprite": "sprites/bg_hills#hills_0"}],
                         pos=(x, -235)))
    # A backdrop takes no pointer: the menu over it does.
    for t in tiles:
        for o in [t] + t.get("children", []):
            for c in o["components"]:
                if c["type"] == "Image":
                    c["raycastTarget"] = False
    strip = obj("Strip", [rect((0.5, 0.5), (2970, 720))], tiles)
    return obj("Backdrop", [{"type": "Canvas", "sortingOrder": -10},
                            {"type": "CanvasSizing", "mode": "FitReference", "referenceSize": [1280, 720],
                             "heightWeight": 0.5},
                            {"type": "My_Canvas"}], [strip])


def menu():
    menus = obj("Menus", [{"type": "MenuCtrl"}, {"type": "My_Link"},
                          {"type": "My_JoyStick_Mouse", "read_stick": True,
                           "menu_options": {"ref": "Canvas/SettingsPanel/Window"},
                           "joy_x": {"ref": "Canvas/PadHints/Stick"}, "joy_y": {"ref": "Canvas/PadHints/Click"},
                           "submit_info": [{"ref": "Canvas/PadHints/Options"}]}])
    ctrl = "Menus"
    panel = obj("MainPanel", [rect((0.5, 0.5), (380, 470)), {"type": "Image", "sprite": "sprites/ui#panel_1",
                                                              "color": [1, 1, 1, 0.9]},
                              {"type": "MenuFocus", "first": {"ref": "Canvas/MainPanel/New game"}}], [
        button("Continue", "Continue", (0, 170), [call(ctrl, "MenuCtrl", "Continue")], wobble=True),
        button("New game", "New game", (0, 100), [call(ctrl, "MenuCtrl", "LoadScene", "(1) Intro")], wobble=True),
        button("Settings", "Settings", (0, 30), [call("Canvas/SettingsPanel/Window", "MenuPanel", "Open")],
               wobble=True),
        text("Label Hardcore", "Hardcore", pos=(-30, -40), size=(200, 50), font_size=26, color=WHITE),
        toggle("Hardcore", (100, -40), [call("Canvas/MainPanel/Hardcore", "My_HardCore", "_Choose", 1)],
               "Canvas/MainPanel/Hardcore", extra=[{"type": "My_HardCore"}]),
        button("Links", "Our page", (0, -110), [call(ctrl, "My_Link", "_Link", "https://example.com/bramko")],
               wobble=True),
        button("Exit", "Quit", (0, -180), [call(ctrl, "MenuCtrl", "Exit")], wobble=True),
    ], pos=(330, -60))
    title = [
        obj("Logo", [rect((0.5, 1), (620, 124)), {"type": "Image", "sprite": "sprites/title#logo_0"}],
            pos=(0, -90)),
        # The hero bobs on the hilltop beside the menu.
        obj("Hero", [rect((0.5, 0.5), (230, 230)), {"type": "Image", "sprite": "sprites/bramko#idle_0"},
                     {"type": "My_Move", "magnitude": [0, 8]}], pos=(-300, -120)),
        text("Hint", "Arrows or pad to choose, Enter or A to press", pos=(0, 24), size=(900, 30),
             font_size=18, color=WHITE, anchor=(0.5, 0)),
        panel,
        # Shown once the pad's stick has moved the pointer.
        obj("PadHints", [rect((1, 0), (420, 90), pivot=(1, 0))], [
            text("Stick", "Right stick: pointer", pos=(0, 30), size=(420, 28), font_size=18, color=WHITE,
                 active=False),
            text("Click", "A: click", pos=(0, 0), size=(420, 28), font_size=18, color=WHITE, active=False),
            text("Options", "In the settings, X: quality, B: resolution", pos=(0, -30), size=(420, 28),
                 font_size=18, color=WHITE, active=False),
        ], pos=(-24, 60)),
        # The language panel at the bottom left, beside the hero.
        {"prefab": "LanguagePanel", "name": "LanguagePanel",
         "transform": {"position": [-500, -150], "scale": [0.7, 0.7, 1]}},
        {"prefab": "SettingsPanel", "name": "SettingsPanel"},
    ]
    return {"objects": [camera([0.45, 0.72, 0.95, 1]), music("audio/music_menu"), languages("Canvas/LanguagePanel"),
                        menus, backdrop(), canvas("Canvas", title)]}


def intro():
    captions = [
        text("Caption1", "Vorgan took Bramko's friend.", pos=(0, 60),
             size=(1100, 50), font_size=30, color=WHITE, anchor=(0.5, 0), active=False,
             extra=[{"type": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, -2]}]),
        text("Caption2", "Go, Bramko!", pos=(0, 60), size=(1100, 60), font_size=40, color=WHITE,
             anchor=(0.5, 0), active=False,
             extra=[{"type": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, -2]}]),
        button("Skip", "Skip", (-110, -50), [call("Video", "My_ChangeScene", "_Skip")], size=(180, 56),
               anchor=(1, 1)),
        # The last child: hidden while the video plays, shown as the level loads.
        text("Loading", "Loading...", pos=(0, 0), size=(600, 80), font_size=40, color=WHITE, active=True),
    ]
    video = obj("Video", [
        {"type": "VideoPlayer", "clip": "Intro", "target": {"ref": "Screen"}},
        {"type": "My_ChangeScene", "english": "Intro", "localization": "Intro", "unhide_mouse": False,
         "scene_name": "Scene1", "first_off": 5.6, "time": [0.3, 5.8],
         "texts": [{"ref": "Canvas/Caption1"}, {"ref": "Canvas/Caption2"}]},
    ])
    screen = obj("Screen", [{"type": "SpriteRenderer", "sprite": "sprites/intro#still_0"}], pos=(0, 0, 0))
    return {"objects": [camera([0, 0, 0, 1], size=4.5), languages(), screen, video, canvas("Canvas", captions)]}


def loader(level):
    bar = obj("SliderLoad", [rect((0.5, 0.5), (600, 28)), {"type": "Image", "sprite": "sprites/ui#slider_bar_0"},
                             {"type": "Slider", "value": 0, "interactable": False,
                              "fillRect": {"ref": "Canvas/SliderLoad/Fill", "component": "UiRect"}}],
              [obj("Fill", [rect(stretch=True), {"type": "Image", "sprite": "sprites/ui#slider_fill_0",
                                                 "raycastTarget": False}])], pos=(0, -60))
    ui = [obj("Back", [rect(stretch=True), {"type": "Image", "sprite": "sprites/ui#white_0",
                                            "color": [0.08, 0.1, 0.2, 1]}]),
          obj("Bramko", [rect((0.5, 0.5), (160, 160)), {"type": "Image", "sprite": "sprites/bramko#run_1"}],
              pos=(0, 90)),
          text("Title", "Loading " + level + "...", pos=(0, -10), size=(800, 50), font_size=32, color=WHITE),
          bar]
    ctrl = obj("Loader", [{"type": "LoadController", "scene_name": level,
                           "slider": {"ref": "Canvas/SliderLoad", "component": "Slider"},
                           "SliderLoad": {"ref": "Canvas/SliderLoad"}, "Bramko": {"ref": "Canvas/Bramko"}}])
    return {"objects": [camera([0, 0, 0, 1]), languages(), ctrl, canvas("Canvas", ui)]}


def intro_video():
    return {"length": 8.0, "sound": "audio/voice_intro",
            "frames": [{"time": 0, "sprite": "sprites/intro#still_0"},
                       {"time": 2.8, "sprite": "sprites/intro#still_1"},
                       {"time": 5.8, "sprite": "sprites/intro#still_2"}]}


def hazard_prefabs():
    """The hazards and exit that levels place (from their Tiled maps or scenes), with their fields."""
    train = obj("Train", [
        {"type": "SpriteRenderer", "sprite": "sprites/hazards#train_0", "sortingOrder": 3},
        # The spot the hero must reach: the train waits there unseen.
        {"type": "BoxCollider", "isTrigger": True, "size": [4, 2]},
        {"type": "My_Train"}], [
        # The first child shows with the train: its bumper hurts whoever stands in front.
        obj("Front", [], [obj("Bumper", [{"type": "BoxCollider", "isTrigger": True, "size": [0.6, 1.2]},
                                         {"type": "AttackPoint", "damage": 2}], pos=(1.6, 0))])])
    crusher = obj("Crusher", [
        {"type": "SpriteRenderer", "sprite": "sprites/hazards#crusher_0", "sortingOrder": 3},
        {"type": "Body", "bodyType": "Kinematic", "freezeRotation": True},
        {"type": "BoxCollider", "size": [1.4, 1.6]},
        {"type": "My_Davilka2", "repeat_time": 2, "magnitude": [0, -3]}], [
        obj("Teeth", [{"type": "BoxCollider", "isTrigger": True, "size": [1.4, 0.3]},
                      {"type": "AttackPoint", "damage": 2}], pos=(0, -0.95))])
    door = obj("ExitDoor", [
        {"type": "SpriteRenderer", "sprite": "sprites/hazards#door_0", "sortingOrder": 1},
        {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2]},
        {"type": "Tualet", "next_scene": "(0) Menu"}])
    return {"Train": train, "Crusher": crusher, "ExitDoor": door}


def catalogue():
    """English text -> key, from the language catalogue's table."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "localization", "keys.tsv")
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    return {r[2]: r[0] for r in rows if len(r) >= 3}


def localize(o, keys):
    """Gives every text of o and its children that the catalogue has a LocalizedString with its key."""
    comps = o.get("components", [])
    t = next((c for c in comps if c.get("type") == "Text"), None)
    if t and t.get("text") in keys and not any(c.get("type") == "LocalizedString" for c in comps):
        comps.append({"type": "LocalizedString", "key": keys[t["text"]]})
    for child in o.get("children", []):
        localize(child, keys)
    return o


def write_localized(path, data, keys):
    for o in data.get("objects", [data]):
        localize(o, keys)
    write_file(path, data)


def write_file(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    keys = catalogue()
    write = lambda path, data: write_localized(path, data, keys)
    write(os.path.join(SCENES, "Splash.json"), splash())
    write(os.path.join(SCENES, "(0) Menu.json"), menu())
    write(os.path.join(SCENES, "(1) Intro.json"), intro())
    for name, level in LOADERS.items():
        write(os.path.join(SCENES, name + ".json"), loader(level))
    write(os.path.join(RESOURCES, "SettingsPanel.prefab.json"), settings_panel())
    write(os.path.join(RESOURCES, "Intro.video.json"), intro_video())
    for name, prefab in hazard_prefabs().items():
        write(os.path.join(RESOURCES, name + ".prefab.json"), prefab)
    print("wrote the menu scenes, %d loader(s), the settings panel and the intro video" % len(LOADERS))




def add_pause_settings(scene_path):
    """The pause panel's ways into the settings and back to the title screen: a button in each top
    corner and the shared settings panel, appended to the panel (nothing before them moves, so other
    additions merge cleanly). What a level has already is left as it is."""
    with open(scene_path) as f:
        scene = json.load(f)
    canvas_obj = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    pause = next(o for o in canvas_obj["children"] if o.get("name") == "PausePanel")
    names = {c.get("name") for c in pause["children"]}
    menus = next(o["name"] for o in scene["objects"]
                 if any(c.get("type") == "PauseMenu" for c in o.get("components", [])))

    def corner(name, anchor, pos, icon, calls):
        return obj(name, [rect(anchor, (64, 64)), {"type": "Image", "sprite": "sprites/ui#button_round_0"},
                          {"type": "Button", "onClick": calls}] + sounds(),
                   [obj("Icon", [rect(stretch=True), {"type": "Image", "sprite": "sprites/ui#" + icon,
                                                      "raycastTarget": False}])], pos=pos)

    added = []
    if "Settings" not in names:
        added += [corner("Settings", (1, 1), (-44, -44), "settings_0",
                         [call("Canvas/PausePanel/SettingsPanel/Window", "MenuPanel", "Open")]),
                  {"prefab": "SettingsPanel", "name": "SettingsPanel"}]
    if "Home" not in names:
        added.append(corner("Home", (0, 1), (44, -44), "home_0", [call(menus, "PauseMenu", "LoadMenu")]))
    if not any(c["type"] == "MenuFocus" for c in pause["components"]):
        # Keys and pad move a focus over the panel's buttons too.
        pause["components"].append({"type": "MenuFocus", "first": {"ref": "Canvas/PausePanel/Resume"}})
        added.append("focus")
    if added:
        pause["children"] += [a for a in added if isinstance(a, dict)]
        write_file(scene_path, scene)


# The levels whose pause panels get the settings (done once per level; a level that has them is left).
PAUSE_LEVELS = ("Scene1", "(6) Boss2Arena", "(7) Scene2", "(8) BossWalkArena", "(10) FlyLevel",
                "(12) Scene2AfterFlyLoad", "(13) VorganArena", "(14) Outro")

if __name__ == "__main__":
    main()
    for level in PAUSE_LEVELS:
        add_pause_settings(os.path.join(SCENES, level + ".json"))
