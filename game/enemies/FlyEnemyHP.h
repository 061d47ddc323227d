#pragma once
// A flying gunner's hit points: at death its weapons stop and it hangs as a corpse.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "game/enemies/FlyEnemyFire.h"

namespace bramko {

class FlyEnemyHP : public engine::Behaviour {
public:
    int hp = 0;
    engine::Ref<engine::GameObject> enemy;
    std::shared_ptr<engine::audio::AudioClip> die;

    void MakeDamage(int damage);
    void DieAudio();

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<FlyEnemyFire> FEF;
};

}  // namespace bramko
