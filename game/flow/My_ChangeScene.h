#pragma once
// The intro: plays the video in the player's language with its captions, records itself as the level
// to continue, and loads the level once the video has ended or the player skips it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "engine/platform/VideoClip.h"
#include "engine/platform/VideoPlayer.h"

namespace bramko {

class My_ChangeScene : public engine::Behaviour {
public:
    /// Videos: English, every other language, and Russian (may be unset: then `localization`).
    std::shared_ptr<engine::platform::VideoClip> english, localization, ru_localization;
    /// Not read.
    bool vorgan = false;
    /// The cursor's visibility during the video (unless "Special" is set).
    bool unhide_mouse = false;
    /// The scene loaded after the video.
    std::string scene_name;
    /// Video seconds at which the first caption goes.
    float first_off = 10;
    /// Video seconds at which captions 1 and 2 come.
    std::vector<float> time;
    /// The caption objects, in order.
    std::vector<engine::Ref<engine::GameObject>> texts;
    /// Counts frame time; not read.
    float test_timer = 0;

    /// Ends the video now; the next check loads the level.
    void _Skip();

    void onFirstFrame() override;
    void onFrame() override;

    bool loading() const { return isLoad; }

    static void registerType(engine::Registry& r);

private:
    /// Run by name every second: once the video has stopped, the level loads.
    void _Check();
    engine::Task loadSoon();
    engine::GameObject* lastCanvasChild() const;

    [[maybe_unused]] std::shared_ptr<engine::platform::VideoClip> deffault;  // not used
    bool isLoad = false;
    engine::Ref<engine::platform::VideoPlayer> video_player;
};

}  // namespace bramko
