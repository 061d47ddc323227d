#pragma once
// The end of a level: when the hero touches it he stops, a "level complete" banner and voice line
// play for a moment, and the next scene loads with no checkpoint stored.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"

namespace bramko {

class LevelExit : public engine::Behaviour {
public:
    static constexpr float kMomentSeconds = 2.5f;

    /// Shown from the touch to the load (a "level complete" panel of the canvas); may be empty.
    engine::Ref<engine::GameObject> banner;
    /// The voice line of the moment.
    std::shared_ptr<engine::audio::AudioClip> voice;
    /// Game seconds from the touch to the load.
    float delay = kMomentSeconds;

    /// The scene loaded at the end of the moment; data naming one outside the build list is refused.
    std::string scene() const { return scene_; }
    void setScene(std::string name);

    void onTriggerBegin(const engine::Contact& c) override;

    bool reached() const { return reached_; }

    static void registerType(engine::Registry& r);

private:
    engine::Task moment();

    std::string scene_;
    bool reached_ = false;
};

}  // namespace bramko
