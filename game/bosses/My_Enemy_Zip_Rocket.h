#pragma once
// The zip boss's missile. A horizontal one flies left along the height the hero had when it was
// launched; a vertical one falls by its body. Anything but an enemy or a shot sets it off: the
// blast plays and the missile goes.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "game/player/Skarn.h"

namespace bramko {

class My_Enemy_Zip_Rocket : public engine::Behaviour {
public:
    /// Where a horizontal missile heads: this x, at the height it locked on.
    static constexpr float kTargetX = -30;
    /// Units/s of a horizontal missile.
    static constexpr float kSpeed = 10;
    /// Game seconds the blast shows before the missile goes.
    static constexpr float kBlastSeconds = 0.4f;

    /// A horizontal missile (set in the template).
    bool hor = false;
    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    /// The hero's controller, taken on the first frame.
    engine::Ref<Skarn> player;
    /// The hero's position on the first frame.
    engine::Vec2 pos;
    /// The own animation controller (the blast), taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;

    /// The blast.
    void _Destroy();

    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onCollisionBegin(const engine::Contact& c) override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);

private:
    void touched(const engine::Contact& c);
};

}  // namespace bramko
