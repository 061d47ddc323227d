#pragma once
// The in-level menu: "Cancel" pauses and resumes while the hero lives, R or "Submit" restart the
// level after his death, and the panel's controls set the master volume, restart, go to the main
// menu or quit.

#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "engine/ui/Slider.h"
#include "game/player/SkarnHP.h"

namespace bramko {

class PauseMenu : public engine::Behaviour {
public:
    /// The master volume control.
    engine::Ref<engine::ui::Slider> volume_slider;
    bool GameIsPaused = false;
    /// The pause panel.
    engine::Ref<engine::GameObject> pauseMenuUI;
    /// The hero's health, found on the first frame; may be absent.
    engine::Ref<SkarnHP> skarn_hp;
    /// The aeroplane's health ("PlaneHP"), found on the first frame; may be absent.
    engine::Ref<engine::Component> plane_hp;
    /// The camera-effect dropdown ("My_Camera_Effects_Dropdown"), read by the gamepad cursor.
    engine::Ref<engine::Component> my_Camera_Effects_Dropdown;
    /// The restart window (the one the hero's health shows).
    engine::Ref<engine::GameObject> restart_window;

    /// Master volume 0..1: the listener, the slider and the stored "Volume".
    void SetVolume(float volume);
    void Pause();
    void Resume();
    void _ShowMouse();
    void _HideMouse();
    void LoadMenu();
    void _Restart();
    void QuitGame();

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    bool playerDead() const;
    bool playerAlive() const;
    void setGunEnabled(bool on);
    engine::Task enableGunSoon();
};

}  // namespace bramko
