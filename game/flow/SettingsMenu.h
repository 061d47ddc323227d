#pragma once
// The settings panel: volume, graphics quality, resolution, full screen. On its first frame it makes
// sure the camera-effect controller exists, puts back what the store holds and marks that a settings
// menu has been opened.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace bramko {

class SettingsMenu : public engine::Behaviour {
public:
    /// Lists the display's resolutions and shows the chosen one.
    engine::Ref<engine::ui::Dropdown> resolutionDropdown;
    /// Lists the quality names of the project and shows the level in use.
    engine::Ref<engine::ui::Dropdown> quality_dropdown;
    /// Not read.
    engine::Ref<engine::GameObject> quality_image;
    /// May be unset.
    engine::Ref<engine::ui::Slider> volume_slider;
    /// Shows the full-screen state; may be unset.
    engine::Ref<engine::ui::Toggle> fullscreen_toggle;
    /// The on-screen controls' size and opacity; may be unset.
    engine::Ref<engine::ui::Slider> controls_size_slider, controls_opacity_slider;
    /// Not read.
    std::shared_ptr<engine::audio::AudioMixer> audioMixer;
    std::vector<engine::Ref<engine::anim::Animator>> animators;
    /// Shared by the two pad steps.
    int q_num = 0;

    void SetVolume(float volume);
    void SetQuality(int qualityIndex);
    void SetResolution(int resolutionIndex);
    void SetFullscreen(bool isFullscreen);
    /// Size as a share of the authored size, kept within what a thumb and the screen allow.
    void SetControlsSize(float size);
    /// 0..1.
    void SetControlsOpacity(float opacity);
    void _JoyStick_Quality();
    void _JoyStick_Res();

    const std::vector<engine::platform::Resolution>& resolutionList() const { return resolutions; }

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    void ensureCameraEffects();
    void showChoices();

    std::vector<engine::platform::Resolution> resolutions;
    bool warnedNoEffects_ = false;
};

}  // namespace bramko
