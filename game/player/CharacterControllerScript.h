#pragma once
// A plain keyboard runner: the "Horizontal" axis moves and turns it, Space jumps while its ground
// circle touches the ground layers.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class CharacterControllerScript : public engine::Behaviour {
public:
    /// Upward force of a jump, newtons over one physics step.
    static constexpr float kJumpForce = 1300;

    /// The own body, taken when the component is made.
    engine::Ref<engine::physics::Body> rigidBody;
    /// Units/s per unit of the axis.
    float moveSpeed = 10;
    bool isFacingRight = true;
    /// The own animator, taken when the component is made.
    engine::Ref<engine::anim::Animator> anim;
    /// The ground circle touched the ground at the last physics step.
    bool isGrounded = false;
    /// The centre of the ground circle (at the feet).
    engine::Ref<engine::Transform> groundCheck;
    /// Layers that count as ground: bit n is layer n.
    int whatIsGround = 0;

    /// The physics-step movement: runs along the axis, turns, tests the ground.
    void Run();

    void onCreate() override;
    void onFrame() override;
    void onPhysicsStep() override { Run(); }

    float groundCircleRadius() const { return groundRadius; }

    static void registerType(engine::Registry& r);

private:
    void turn();

    float groundRadius = 0.2f;
};

}  // namespace bramko
