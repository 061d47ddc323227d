#pragma once
// A turret gunner's hit points: at death its gun stops and its body drops out of physics, silently.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace bramko {

class Enemy2die : public engine::Behaviour {
public:
    int hp = 0;
    engine::Ref<engine::GameObject> enemy;
    engine::Ref<engine::GameObject> FirePoint;  // not read

    void MakeDamage(int damage);

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<engine::Behaviour> es;
};

}  // namespace bramko
