#pragma once
// A keyboard runner with a double jump kept by flags: "Jump" on the ground jumps, once more in the
// air jumps again; the left mouse button shows the firing poses.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class PlayerMove : public engine::Behaviour {
public:
    /// Radius of the ground circle, units.
    float groundRadius = 0.2f;
    /// Layers that count as ground: bit n is layer n.
    int whatIsGround = 0;
    /// The centre of the ground circle (at the feet).
    engine::Ref<engine::Transform> groundCheck;
    bool isGrounded = false;
    /// Vertical speed a jump sets, units/s.
    float jumpForce = 0;
    /// Units/s per unit of the axis.
    float speed = 0;
    /// The own body, taken when the component is made.
    engine::Ref<engine::physics::Body> rb;
    bool isLookingLeft = false;
    /// The own animator, taken when the component is made.
    engine::Ref<engine::anim::Animator> anim;

    void onCreate() override;
    void onFrame() override;
    void onPhysicsStep() override;

    bool canDoubleJumpNow() const { return canDoubleJump; }
    bool jumpPending() const { return isJumping; }

    static void registerType(engine::Registry& r);

private:
    bool canDoubleJump = false;
    bool isJumping = false;
    bool startJump = false;
};

}  // namespace bramko
