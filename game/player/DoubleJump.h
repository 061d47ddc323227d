#pragma once
// A jumper that stands still: "Jump" jumps from standing and once more in the air. It reads the axis
// into dirX but never moves the body along it.

#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class DoubleJump : public engine::Behaviour {
public:
    /// Upward force of one jump, newtons over one physics step.
    float jumpForce = 500;
    /// Units/s per unit of the axis (read into dirX only).
    float moveSpeed = 5;
    /// The own body, taken when the component is made.
    engine::Ref<engine::physics::Body> rb;

    void onCreate() override;
    void onFrame() override;

    float horizontalCommand() const { return dirX; }
    bool isDoubleJumpAllowed() const { return doubleJumpAllowed; }
    bool isOnTheGround() const { return onTheGround; }

    static void registerType(engine::Registry& r);

private:
    float dirX = 0;
    bool doubleJumpAllowed = false;
    bool onTheGround = false;
};

}  // namespace bramko
