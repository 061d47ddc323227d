#pragma once
// A boss's hit points: at most one counted hit per fireRate seconds, a sound and the "hit" trigger for
// each, and at death the corpse, the boss's weapons stopped and the arena's laser barriers opened.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class My_BossHP : public engine::Behaviour {
public:
    int hp = 10;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    std::shared_ptr<engine::audio::AudioClip> hit_sound;
    std::shared_ptr<engine::audio::AudioClip> die_sound;
    /// Seconds after a counted hit in which further hits are ignored.
    float fireRate = 1;
    /// Game time until which hits are ignored.
    float nextFire = 0;

    void MakeDamage(int damage);

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    void dieNow();
};

}  // namespace bramko
