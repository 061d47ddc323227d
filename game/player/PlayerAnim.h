#pragma once
// The running and jumping poses of a PlayerMove character, from its ground test and its speed.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "game/player/PlayerMove.h"

namespace bramko {

class PlayerAnim : public engine::Behaviour {
public:
    /// The own animator, body and mover, taken when the component is made.
    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<engine::physics::Body> rb;
    engine::Ref<PlayerMove> pm;

    void onCreate() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
