#pragma once
// The fireman's hit points: at death he stops and lies as a corpse, or loses his own box collider
// when his object has no body of its own.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class FireManHP : public engine::Behaviour {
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
    engine::Ref<engine::Behaviour> fm;
};

}  // namespace bramko
