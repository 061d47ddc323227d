#pragma once
// The paper pickup: heals the hero once.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"

namespace bramko {

class Paper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Player, HealthBar;  // not read
    int hp = 0;                                         // not read
    /// Pickup sound; replaced on the first frame by "very well (bumaga-lifes)".
    std::shared_ptr<engine::audio::AudioClip> take;
    std::shared_ptr<engine::audio::AudioClip> very_well;  // not read
    /// Sent with "Health".
    int health = 4;

    /// Called from the paper's animation.
    void TakeAudio();

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;

    bool taken() const { return Take; }

    static void registerType(engine::Registry& r);

private:
    void PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                  int clipPriority);

    bool Take = false;
    engine::Ref<engine::physics::BoxCollider> bc;
    engine::Ref<engine::anim::Animator> anim;
    [[maybe_unused]] float Delay = 1;  // not read
};

}  // namespace bramko
