#pragma once
// The gun-carrying bear's hit points: at death its gun and its walk stop and it lies as a corpse.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class BearHP : public engine::Behaviour {
public:
    int hp = 0;
    engine::Ref<engine::GameObject> enemy;
    engine::Ref<engine::GameObject> FirePoint;  // not read
    std::shared_ptr<engine::audio::AudioClip> die;

    void MakeDamage(int damage);
    void DieAudio();

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<engine::Behaviour> bear;
    engine::Ref<engine::Behaviour> es;
};

}  // namespace bramko
