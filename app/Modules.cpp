/*
 * Names the modules a run is made of, in four places: their types, their subsystems, their project
 * sections and their asset files. Types are registered before the world is made from the registry;
 * subsystems are then installed and connected in a fixed order. The section and content lists hold
 * callbacks for the caller to run. A new module may need an entry in each of the four.
 */
#include "app/Modules.h"

#include "app/Bridges.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputSettings.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformModule.h"
#include "engine/platform/VideoClip.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"
#include "game/framework/core/FrameworkModule.h"

namespace bramko {

void registerAllTypes(engine::Registry& registry) {
    // The core module registers its own types when the registry is made; engine modules come
    // before the framework and the game, which build on them.
    engine::physics::registerTypes(registry);
    engine::render::registerTypes(registry);
    engine::anim::registerTypes(registry);
    engine::input::registerTypes(registry);
    engine::audio::registerTypes(registry);
    engine::platform::registerTypes(registry);
    engine::ui::registerTypes(registry);
    engine::tilemap::registerTypes(registry);
    OrvexEngine::registerFrameworkTypes(registry);
    registerGameTypes(registry);
}

void installSubsystems(engine::World& world, bool headless) {
    // Subsystems poll and render in the order they are added: input first, so everything after it
    // sees this frame's presses; render before the UI, which draws through its overlay; audio before
    // platform (a video plays its sound through it).
    engine::input::install(world, headless);
    engine::physics::install(world, headless);
    engine::render::install(world, headless);
    engine::anim::install(world, headless);
    engine::audio::install(world, headless);
    engine::platform::install(world, headless);
    engine::ui::install(world, headless);
    // The connections come after the installs because they look modules up at once: a connect call
    // made too early would find nothing and return without a word. connectInputToUi also adds a
    // subsystem, which therefore polls after the modules above.
    connectUiToRender(world);
    connectInputToUi(world);
    connectCamerasToPhysics(world);
}

std::vector<engine::data::ProjectSection> projectSections() {
    using namespace engine;
    using data::Diagnostics;
    using data::JsonNode;
    // Each reader parses its section into a value that is then dropped. What remains is the errors
    // left in the diagnostics, so a bad section is reported without a world to apply it to.
    return {{"physics",
             [](const JsonNode& s, Diagnostics& d) {
                 physics::PhysicsSettings out;
                 physics::readPhysicsSection(s, out, d);
             }},
            {"input", [](const JsonNode& s, Diagnostics& d) { input::InputSettings::parse(s, d); }},
            {"screen",
             [](const JsonNode& s, Diagnostics& d) {
                 platform::ScreenSettings out;
                 platform::readScreenSection(s, out, d);
             }},
            {"quality",
             [](const JsonNode& s, Diagnostics& d) {
                 platform::QualitySettings out;
                 platform::readQualitySection(s, out, d);
             }},
            {"render", [](const JsonNode& s, Diagnostics& d) {
                 render::RenderSettings out;
                 render::readRenderSection(s, out, d);
             }}};
}

namespace {

// Wraps the load of one asset type in a function that returns the common Asset base, so kinds of
// different types fit in one list. T must derive from Asset. The extension is joined to the name
// before loading: with ".wav", "hit" is loaded as "hit.wav", and with the default it stays "hit".
template <class T>
engine::data::ContentKind kindOf(std::string folder, std::string suffix, std::string extension = {}) {
    return {folder, suffix, [extension](engine::World& w, const std::string& name, std::string& error) {
                return std::shared_ptr<engine::Asset>(w.assets().load<T>(name + extension, error));
            }};
}

}  // namespace

std::vector<engine::data::ContentKind> contentKinds() {
    using namespace engine;
    // AudioClip has three entries because its files are asked for in different ways: for the name
    // "hit" they load "hit", "hit.wav" and "hit.ogg".
    return {kindOf<render::SpriteSheet>("", ".sprite.json"),
            kindOf<anim::AnimatorController>("resources", ".controller.json"),
            kindOf<audio::AudioMixer>("resources", ".mixer.json"),
            kindOf<audio::AudioClip>("resources", ".sound.json"),
            kindOf<audio::AudioClip>("", ".wav", ".wav"),
            kindOf<audio::AudioClip>("", ".ogg", ".ogg"),
            kindOf<platform::VideoClip>("resources", ".video.json")};
}

}  // namespace bramko
