#pragma once
// A tower's hit points: the first hit leaves it showing damage; at the last it collapses with a
// crash where it stands.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class TowerHP : public engine::Behaviour {
public:
    int hp = 0;
    engine::Ref<engine::GameObject> enemy;
    /// The collapse sound.
    std::shared_ptr<engine::audio::AudioClip> destroy;

    void MakeDamage(int damage);

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::Behaviour> gun;  // a gun on the tower itself, silenced with it
    engine::Ref<engine::anim::Animator> anim;
};

}  // namespace bramko
