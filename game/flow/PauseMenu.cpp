#include "game/flow/PauseMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/flow/ScreenControls.h"
#include "game/flow/SettingsStore.h"
#include "game/foundation/Names.h"
#include "game/foundation/PersistentKeys.h"
#include "game/player/FireScript2D.h"
#include "game/player/HeroLookup.h"

namespace bramko {

namespace {

constexpr float kGunBackDelay = 0.1f;  // game seconds after resuming

int planeHp(const engine::Component& c) { return registeredHp(c).value_or(0); }

void showCursor(engine::World& w) {
    if (auto* p = engine::platform::Platform::of(w)) {
        p->setCursorVisible(true);
        p->setCursorLock(engine::platform::CursorLock::None);
    }
}

}  // namespace

void PauseMenu::onFirstFrame() {
    engine::World& w = world();
    skarn_hp = w.findFirst<SkarnHP>();
    plane_hp = findFirstOfType(w, "PlaneHP");
    // Every level with a pause menu has on-screen controls to fit to the player's settings.
    if (!gameObject().getComponent<ScreenControls>()) w.addComponent(gameObject(), "ScreenControls");
    _HideMouse();
    // A level started on its own (or after a crash) still plays with the player's settings.
    settings::applyStored(w);
    engine::Store& s = w.store();
    SetVolume(s.hasKey(keys::Volume.name) ? s.getFloat(keys::Volume.name) : keys::Volume.defaultNumber);
}

void PauseMenu::onFrame() {
    engine::World& w = world();
    auto* in = engine::input::Input::of(w);
    if (!in) return;
    if (playerDead() && (in->keyDown("R") || in->buttonDown("Submit"))) {
        // Through _Restart: the panel's pause button works after death too, and a restart must
        // not keep its time scale of 0.
        _Restart();
        _HideMouse();
    }
    if (in->buttonDown("Cancel") && playerAlive()) {
        if (GameIsPaused) {
            Resume();
            _HideMouse();
        } else {
            Pause();
            showCursor(w);
        }
    }
}

bool PauseMenu::playerDead() const {
    return (skarn_hp && skarn_hp->hp <= 0) || (plane_hp && planeHp(*plane_hp) <= 0);
}

bool PauseMenu::playerAlive() const {
    return (skarn_hp && skarn_hp->hp > 0) || (plane_hp && planeHp(*plane_hp) > 0);
}

void PauseMenu::setGunEnabled(bool on) {
    // The first gun in the scene, switched off or not: resuming must find the one pausing switched off.
    for (FireScript2D* gun : world().findAll<FireScript2D>(true))
        if (gun->gameObject().activeInHierarchy()) {
            gun->setEnabled(on);
            return;
        }
}

void PauseMenu::SetVolume(float volume) {
    engine::audio::AudioListener::setVolume(world(), volume);
    volume_slider->setValue(volume);
    world().store().setFloat(keys::Volume.name, volume);
}

void PauseMenu::Pause() {
    if (GameIsPaused) {
        Resume();
        return;
    }
    setGunEnabled(false);
    pauseMenuUI->setActive(true);
    world().time().timeScale = 0;
    GameIsPaused = true;
}

void PauseMenu::Resume() {
    pauseMenuUI->setActive(false);
    world().time().timeScale = 1;
    GameIsPaused = false;
    startSequence(enableGunSoon());
}

engine::Task PauseMenu::enableGunSoon() {
    co_await engine::wait::seconds(kGunBackDelay);
    setGunEnabled(true);
}

void PauseMenu::_ShowMouse() { showCursor(world()); }

void PauseMenu::_HideMouse() {
    // Named for its use on the way into play; it frees the cursor only while the restart window
    // needs it.
    if (restart_window && restart_window->activeInHierarchy()) showCursor(world());
}

void PauseMenu::LoadMenu() {
    world().time().timeScale = 1;
    world().loadScene(scenes::Menu);
}

void PauseMenu::_Restart() {
    engine::World& w = world();
    w.time().timeScale = 1;
    w.loadScene(w.activeScene().name);
}

void PauseMenu::QuitGame() {
    engine::log::info("Quitting game...");
    if (auto* p = engine::platform::Platform::of(world()))
        p->quit();
    else
        world().quit();
}

void PauseMenu::registerType(engine::Registry& r) {
    r.add<PauseMenu>("PauseMenu", "game")
        .field("volume_slider", &PauseMenu::volume_slider)
        .field("GameIsPaused", &PauseMenu::GameIsPaused)
        .field("pauseMenuUI", &PauseMenu::pauseMenuUI)
        .field("skarn_hp", &PauseMenu::skarn_hp)
        .field("plane_hp", &PauseMenu::plane_hp)
        .field("my_Camera_Effects_Dropdown", &PauseMenu::my_Camera_Effects_Dropdown)
        .field("restart_window", &PauseMenu::restart_window)
        .op("SetVolume", &PauseMenu::SetVolume)
        .op("Pause", &PauseMenu::Pause)
        .op("Resume", &PauseMenu::Resume)
        .op("_ShowMouse", &PauseMenu::_ShowMouse)
        .op("_HideMouse", &PauseMenu::_HideMouse)
        .op("LoadMenu", &PauseMenu::LoadMenu)
        .op("_Restart", &PauseMenu::_Restart)
        .op("QuitGame", &PauseMenu::QuitGame);
}

}  // namespace bramko
