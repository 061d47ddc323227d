/*
 * Connects the settings controls to the platform, the audio listener and the store. The first
 * frame fetches the resolution list, applies the stored values and then makes the controls show
 * them; after that the registered operations carry changes to the running game. An index into the
 * resolution list is what the dropdown, the pad step and the store all share, so the list must
 * keep its order once it is filled. The camera effects are looked for again on each frame.
 */
#include "game/flow/SettingsMenu.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "game/flow/ScreenControls.h"
#include "game/flow/SettingsStore.h"
#include "game/foundation/Names.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

namespace {
constexpr int kPadQualitySteps = 3;  // the pad's quality step cycles levels 0, 1, 2
}

void SettingsMenu::onFirstFrame() {
    engine::World& w = world();
    ensureCameraEffects();
    w.store().setFloat(keys::Menu.name, 1);
    // showChoices and SetResolution both work from this list, so it is filled before either runs;
    // without a platform it stays empty.
    if (auto* p = engine::platform::Platform::of(w)) resolutions = p->resolutions();
    // Runs before showChoices, which reads the platform's current state and would otherwise show
    // the values from before the restore.
    settings::applyStored(w);
    SetVolume(settings::storedVolume(w));
    showChoices();
}

void SettingsMenu::onFrame() { ensureCameraEffects(); }

void SettingsMenu::ensureCameraEffects() {
    engine::World& w = world();
    if (w.find(resources::CameraEffects)) return;
    std::string error;
    auto prefab = w.assets().load<engine::Prefab>(std::string(resources::CameraEffects), error);
    if (!prefab || !prefab->root) {
        // Until the effects ship, the settings work without them; said once, not every frame.
        if (!warnedNoEffects_) engine::log::warn("SettingsMenu: no camera effects yet: {}", error);
        warnedNoEffects_ = true;
        return;
    }
    // The instance takes the name that the lookup above searches for, so later frames stop there
    // instead of adding another copy.
    w.instantiate(*prefab->root).name = std::string(resources::CameraEffects);
}

// The controls show what is in use without running their listeners (which would store it again).
void SettingsMenu::showChoices() {
    engine::World& w = world();
    auto* p = engine::platform::Platform::of(w);
    if (quality_dropdown && p) {
        if (quality_dropdown->options.empty()) quality_dropdown->addOptions(p->qualityNames());
        quality_dropdown->setValueWithoutNotify(p->qualityLevel());
    }
    if (resolutionDropdown && p) {
        // Rebuilt from scratch so that entry i is resolution i and a second call adds no
        // duplicates.
        resolutionDropdown->options.clear();
        // Stays 0 when no entry matches the current resolution, so the first one is shown then.
        int current = 0;
        for (size_t i = 0; i < resolutions.size(); ++i) {
            resolutionDropdown->options.push_back(
                {fmt::format("{} x {}", resolutions[i].width, resolutions[i].height), ""});
            if (resolutions[i] == p->currentResolution()) current = int(i);
        }
        resolutionDropdown->setValueWithoutNotify(current);
    }
    if (fullscreen_toggle && p) fullscreen_toggle->setIsOnWithoutNotify(p->fullScreen());
    if (controls_size_slider) {
        // The same limits that SetControlsSize clamps to, so the slider's range matches what can
        // be stored.
        controls_size_slider->setMinValue(settings::kSmallestControls);
        controls_size_slider->setMaxValue(settings::kLargestControls);
        controls_size_slider->setValueWithoutNotify(settings::controlsSize(w));
    }
    if (controls_opacity_slider) controls_opacity_slider->setValueWithoutNotify(settings::controlsOpacity(w));
}

void SettingsMenu::SetControlsSize(float size) {
    // Clamped before storing, so 2.0 is kept as 1.6. The store is written first because _Apply
    // reads the size back from it.
    world().store().setFloat(settings::ControlsSizeKey,
                             std::clamp(size, settings::kSmallestControls, settings::kLargestControls));
    if (auto* c = world().findFirst<ScreenControls>()) c->_Apply();
}

void SettingsMenu::SetControlsOpacity(float opacity) {
    world().store().setFloat(settings::ControlsOpacityKey, std::clamp(opacity, 0.0f, 1.0f));
    // Controls present in this scene change at once; with none, the stored value is read when a
    // ScreenControls next starts.
    if (auto* c = world().findFirst<ScreenControls>()) c->_Apply();
}

void SettingsMenu::SetVolume(float volume) {
    engine::audio::AudioListener::setVolume(world(), volume);
    // Set without notifying, since a listener that calls SetVolume would otherwise run it again
    // from inside itself.
    if (volume_slider) volume_slider->setValueWithoutNotify(volume);
    world().store().setFloat(keys::Volume.name, volume);
}

// Writes no store key here, unlike the other setters; applyStored asks the platform for its stored
// level instead.
void SettingsMenu::SetQuality(int qualityIndex) {
    if (auto* p = engine::platform::Platform::of(world())) p->setQualityLevel(qualityIndex);
    if (quality_dropdown) quality_dropdown->setValueWithoutNotify(qualityIndex);
}

void SettingsMenu::SetResolution(int resolutionIndex) {
    // An index outside the list is dropped before anything changes, so it never reaches the
    // platform or the store.
    if (resolutionIndex < 0 || resolutionIndex >= int(resolutions.size())) return;
    auto* p = engine::platform::Platform::of(world());
    if (!p) return;
    const engine::platform::Resolution& r = resolutions[size_t(resolutionIndex)];
    // The current full-screen state is passed through, so picking a size does not also ask for
    // another window mode.
    p->setResolution(r.width, r.height, p->fullScreen());
    if (resolutionDropdown) resolutionDropdown->setValueWithoutNotify(resolutionIndex);
    world().store().setInt(keys::PlayerResolution.name, resolutionIndex);
}

void SettingsMenu::SetFullscreen(bool isFullscreen) {
    if (auto* p = engine::platform::Platform::of(world())) p->setFullScreen(isFullscreen);
    world().store().setInt(settings::FullScreenKey, isFullscreen ? 1 : 0);
    if (fullscreen_toggle) fullscreen_toggle->setIsOnWithoutNotify(isFullscreen);
}

void SettingsMenu::_JoyStick_Quality() {
    // The wrap comes before use: starting from 0, presses set levels 0, 1 and 2 and leave q_num at
    // 3, which the next press turns back into 0.
    if (q_num >= kPadQualitySteps) q_num = 0;
    SetQuality(q_num);
    q_num += 1;
}

void SettingsMenu::_JoyStick_Res() {
    // The cast to int comes before the subtraction, so an empty list gives -1 rather than a huge
    // unsigned number; q_num then becomes 0 and SetResolution ignores it. With two entries, 2 is
    // greater than 1 and wraps to 0.
    if (q_num > int(resolutions.size()) - 1) q_num = 0;
    SetResolution(q_num);
    q_num += 1;
}

void SettingsMenu::registerType(engine::Registry& r) {
    r.add<SettingsMenu>("SettingsMenu", "game")
        .field("resolutionDropdown", &SettingsMenu::resolutionDropdown)
        .field("quality_dropdown", &SettingsMenu::quality_dropdown)
        .field("quality_image", &SettingsMenu::quality_image)
        .field("volume_slider", &SettingsMenu::volume_slider)
        .field("fullscreen_toggle", &SettingsMenu::fullscreen_toggle)
        .field("controls_size_slider", &SettingsMenu::controls_size_slider)
        .field("controls_opacity_slider", &SettingsMenu::controls_opacity_slider)
        .field("audioMixer", &SettingsMenu::audioMixer)
        .field("animators", &SettingsMenu::animators)
        .field("q_num", &SettingsMenu::q_num)
        .op("SetVolume", &SettingsMenu::SetVolume)
        .op("SetQuality", &SettingsMenu::SetQuality)
        .op("SetResolution", &SettingsMenu::SetResolution)
        .op("SetFullscreen", &SettingsMenu::SetFullscreen)
        .op("SetControlsSize", &SettingsMenu::SetControlsSize)
        .op("SetControlsOpacity", &SettingsMenu::SetControlsOpacity)
        .op("_JoyStick_Quality", &SettingsMenu::_JoyStick_Quality)
        .op("_JoyStick_Res", &SettingsMenu::_JoyStick_Res);
}

}  // namespace bramko
