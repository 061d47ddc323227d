#pragma once
// The cyclist gunner's hit points: the first hit already silences its gun; off screen it is gone,
// dead or alive.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class VeloHP : public engine::Behaviour {
public:
    int hp = 0;
    engine::Ref<engine::GameObject> VHP;  // not read
    engine::Ref<engine::GameObject> enemy;
    engine::Ref<engine::GameObject> FirePoint;  // not read
    std::shared_ptr<engine::audio::AudioClip> die;
    std::shared_ptr<engine::audio::AudioClip> die2;
    std::shared_ptr<engine::audio::AudioClip> Hit;  // not read
    bool isActive = false;

    void MakeDamage(int damage);
    void DieAudio();
    /// Plays die2 here; the death animation calls it.
    void Die2Audio();

    void onFirstFrame() override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<engine::Behaviour> es;
};

}  // namespace bramko
