/*
 * Keeps one table of looks, builds a screen effect on the camera for each entry and then works by
 * switching those effects on and off. setUp runs on the first frame and after later scene loads:
 * it finds the scene's objects, fills the camera, reads the stored choice and hands over to
 * ChangeDropDown. That method is the single path for applying a choice, whether it comes from
 * setup, the dropdown or the gamepad. It clears all looks, enables one, stores the number and lets
 * _Check settle the canvas mode and the companion looks.
 */
#include "game/world/My_Camera_Effects.h"

#include <array>
#include <initializer_list>

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

namespace {

struct Setting {
    const char* input;
    float value;
};

// The settings member only refers to its values. They last as long as the table because kLooks is
// brace-initialised in place; a Look filled from a temporary list and kept would dangle. Shader
// names must be unique in the table, as look() finds an effect by name alone.
struct Look {
    std::string_view shader;
    std::initializer_list<Setting> settings;
    bool distorts = false;
};

// Every look on the camera, in the order they are set up (and drawn); the settings are written once.
const Look kLooks[] = {
    {"effects/drunk", {{"strength", 0}}, true},
    {"effects/noise", {{"distortion", 0.57f}}, true},
    {"effects/drops", {{"distortion", 59}, {"sizeX", 5.7f}, {"sizeY", 5.76f}, {"speed", 9.29f}}},
    {"effects/scanlines", {{"intensity", 17.5f}, {"width", 2}}},
    {"effects/blood",
     {{"holeSize", 0.666f}, {"holeSmoothness", 0.31f}, {"color1", 0.54f}, {"color2", -0.74f}}},
    {"effects/wave", {{"waveIntensity", 50}}, true},
    {"effects/chromatic", {{"offset", 0.02f}}, true},
    {"effects/fisheye", {{"distortion", 0.382f}}, true},
    {"effects/psychedelic",
     {{"holeSize", 0.789f}, {"holeSmoothness", 0.53f}, {"color1", 0.94f}, {"color2", 1.06f}}},
    {"effects/alien", {{"thermalVariation", 0.273f}, {"speed", 0.599f}}},
    {"effects/thermal", {{"thermalVariation", 0.826f}}},
    {"effects/dots", {{"dotSize", 0.001f}, {"lightBackground", 0.331f}}},
    {"effects/tv", {{"colorisation", 2.5f}, {"parasite", 3}, {"noiseLevel", 0.9f}}},
    {"effects/film", {{"fps", 17.5f}, {"contrast", 1.04f}, {"burn", 0.59f}, {"sceneCut", 0.89f}}},
    {"effects/vintage", {{"distortion", 1}}},
    {"effects/crystal", {{"value", 1}, {"x", 0.79f}, {"y", 0.67f}}},
    {"effects/edges", {{"redGain", 0}, {"greenGain", 0.16f}, {"blueGain", 9.16f}}},
    {"effects/night", {{"vignette", 0}, {"lineCount", 150}}},
    {"effects/golden", {}},
    {"effects/arcade", {}},
    {"effects/swirl", {{"speed", 0.612f}, {"red", -1.73f}, {"green", 0.65f}, {"blue", 1.1f}}, true},
    {"effects/flag", {{"distortion", 0.98f}}, true},
    {"effects/tunnel", {{"value", 0.77f}, {"value2", 0.619f}, {"intensity", 0.382f}}},
    {"effects/grain", {{"value", -20.2f}}},
    {"effects/manga", {{"dotSize", 1}}},
    {"effects/bubble", {{"x", -1.71f}, {"y", 0.5f}, {"rate", 4.33f}}, true},
};

// The look each choice switches on; the companions (scanlines, edges) follow their main look.
constexpr std::array<std::string_view, My_Camera_Effects::kLastChoice + 1> kChoices = {
    "",
    "effects/drunk",
    "effects/noise",
    "effects/drops",
    "effects/blood",
    "effects/wave",
    "effects/chromatic",
    "effects/fisheye",
    "effects/psychedelic",
    "effects/alien",
    "effects/thermal",
    "effects/dots",
    "effects/tv",
    "effects/film",
    "effects/vintage",
    "effects/crystal",
    "effects/night",
    "effects/golden",
    "effects/arcade",
    "effects/swirl",
    "effects/flag",
    "effects/tunnel",
    "effects/grain",
    "effects/manga",
    "effects/bubble",
};

struct Companion {
    std::string_view main, follower;
};
// Followers have no choice number of their own. Choice 3 enables drops, and _Check then adds
// scanlines; choice 15 does the same with crystal and edges.
constexpr Companion kCompanions[] = {{"effects/drops", "effects/scanlines"},
                                     {"effects/crystal", "effects/edges"}};

// Through-the-camera drawing of the UI in playable scenes and menus; sorting order it gets there.
constexpr int kCanvasOrderThroughCamera = 4;

// Matches anywhere in the name and is case-sensitive: "MainMenu" passes, "mainmenu" does not.
bool namesPlayOrMenu(std::string_view scene) {
    return scene.find("Scene") != std::string_view::npos || scene.find("Menu") != std::string_view::npos;
}

}  // namespace

// The number is an index into kChoices, so reordering that array changes what an already stored
// choice means. For example, 3 gives effects/drops and 18 gives effects/arcade.
std::string_view My_Camera_Effects::shaderOf(int choice) {
    return choice >= 0 && choice <= kLastChoice ? kChoices[size_t(choice)] : std::string_view{};
}

bool My_Camera_Effects::distorts(std::string_view shader) {
    for (const Look& l : kLooks)
        if (l.shader == shader) return l.distorts;
    return false;
}

// Searches the effects on the camera itself rather than a cached list, so it stays right when
// setUp moves on to another scene's camera. Null means no camera or no such effect, and setLook
// and isOn both accept that.
engine::render::ScreenEffect* My_Camera_Effects::look(std::string_view shader) const {
    if (!_camera) return nullptr;
    for (auto* e : _camera->gameObject().getComponents<engine::render::ScreenEffect>())
        if (e->shader == shader) return e;
    return nullptr;
}

void My_Camera_Effects::setLook(std::string_view shader, bool on) {
    if (auto* e = look(shader)) e->setEnabled(on);
}

// Asks for the state in the hierarchy, so a look on a switched-off camera object counts as off
// even if the effect itself is enabled.
bool My_Camera_Effects::isOn(std::string_view shader) const {
    auto* e = look(shader);
    return e && e->enabledInHierarchy();
}

void My_Camera_Effects::drawCanvasThroughCamera() {
    if (!_canvas) return;
    _canvas->renderMode = engine::ui::RenderMode::Camera;
    _canvas->camera = _camera.get();
}

void My_Camera_Effects::onFirstFrame() {
    // One controller: a copy placed in a later scene finds the one kept from before and goes.
    if (world().findFirst<My_Camera_Effects>(true) != this) {
        world().destroy(&gameObject());
        return;
    }
    // Set only on the controller that stays. Until then onSceneLoaded does nothing, so a copy that
    // is about to go never touches the camera or the stored choice.
    started_ = true;
    setUp();
}

void My_Camera_Effects::onSceneLoaded(std::string_view) {
    if (started_) setUp();
}

// The order matters: the camera and canvas must be found and the effects must exist before
// ChangeDropDown, which looks them up by shader name.
void My_Camera_Effects::setUp() {
    engine::World& w = world();
    pause_menu = w.findFirst<PauseMenu>();
    _camera = w.findFirst<engine::render::Camera>();
    _canvas = w.findFirst<engine::ui::Canvas>();
    if (_canvas && namesPlayOrMenu(w.activeScene().name)) {
        drawCanvasThroughCamera();
        _canvas->sortingOrder = kCanvasOrderThroughCamera;
    }
    if (_camera) {
        engine::GameObject& cam = _camera->gameObject();
        for (const Look& l : kLooks) {
            // An effect already on the camera is reused, so a repeated setup adds no duplicates;
            // its settings are still written again below.
            auto* e = look(l.shader);
            if (!e) {
                e = cam.addComponent<engine::render::ScreenEffect>();
                e->shader = std::string(l.shader);
            }
            for (const Setting& s : l.settings) e->setFloat(s.input, s.value);
        }
    }
    engine::Store& store = w.store();
    value = store.hasKey(keys::DropdownEffects.name) ? store.getInt(keys::DropdownEffects.name) : 0;
    // ChangeDropDown reads the choice back from the dropdown, so the stored value has to be put
    // there first.
    if (dropdown) dropdown->setValue(value);
    ChangeDropDown();
}

void My_Camera_Effects::ChangeDropDown() {
    engine::Store& store = world().store();
    if (dropdown) value = dropdown->value();
    // The key's absence marks a first run and overrides the value read above. The store below
    // creates the key, so this applies once and later calls keep the player's choice.
    if (!store.hasKey(keys::DropdownEffects.name)) value = kFirstRunChoice;
    // A value outside 0 to 24 skips the switching. Choice 0 passes the test but only clears, which
    // leaves the picture plain.
    if (value >= 0 && value <= kLastChoice) {
        _OffAll();
        if (value > 0) setLook(shaderOf(value), true);
    }
    store.setInt(keys::DropdownEffects.name, value);
    // Comes after the switching because _Check derives the canvas mode and the followers from
    // which looks are on now.
    _Check();
}

void My_Camera_Effects::_OffAll() {
    for (const Look& l : kLooks) setLook(l.shader, false);
}

// Any enabled look marked as distorting puts the canvas in overlay mode. Otherwise the canvas goes
// back through the camera, but only in scenes whose name passes namesPlayOrMenu; elsewhere its
// mode is left alone.
void My_Camera_Effects::_Check() {
    bool moving = false;
    for (const Look& l : kLooks) moving = moving || (l.distorts && isOn(l.shader));
    if (moving) {
        if (_canvas) _canvas->renderMode = engine::ui::RenderMode::Overlay;
    } else if (namesPlayOrMenu(world().activeScene().name)) {
        drawCanvasThroughCamera();
    }
    // Sets followers both ways, so edges goes off again once crystal is no longer on.
    for (const Companion& c : kCompanions) setLook(c.follower, isOn(c.main));
}

void My_Camera_Effects::onFrame() {
    engine::World& w = world();
    auto* in = engine::input::Input::of(w);
    if (in && in->gamepadButtonDown(kCycleButton) && pause_menu && pause_menu->GameIsPaused) {
        // Wraps from the last look to none: 23 becomes 24, and 24 becomes 0.
        value = value + 1 > kLastChoice ? 0 : value + 1;
        // Without this, ChangeDropDown would read the dropdown's old value and undo the step.
        if (dropdown) dropdown->setValue(value);
        ChangeDropDown();
    }
    // Checked on each frame and asked for only while the object has no parent, so one that is
    // detached later is covered too.
    if (!gameObject().transform().parent()) w.surviveSceneLoads(gameObject());
}

void My_Camera_Effects::registerType(engine::Registry& r) {
    r.add<My_Camera_Effects>("My_Camera_Effects", "game")
        .field("_camera", &My_Camera_Effects::_camera)
        .field("_canvas", &My_Camera_Effects::_canvas)
        .field("dropdown", &My_Camera_Effects::dropdown)
        .field("value", &My_Camera_Effects::value)
        .field("pause_menu", &My_Camera_Effects::pause_menu)
        .op("ChangeDropDown", &My_Camera_Effects::ChangeDropDown)
        .op("_OffAll", &My_Camera_Effects::_OffAll)
        .op("_Check", &My_Camera_Effects::_Check);
}

}  // namespace bramko
