#pragma once
// The penguin's hit points: at death it lies as a corpse; its own script sees the death flag.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class PingvinHP : public engine::Behaviour {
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
};

}  // namespace bramko
