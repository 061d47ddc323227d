#pragma once
// Shows the falling animation while the body moves down.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class EnemyFall : public engine::Behaviour {
public:
    /// The own body and animator, taken on creation unless the data set them.
    engine::Ref<engine::physics::Body> rb;
    engine::Ref<engine::anim::Animator> anim;

    void onCreate() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
