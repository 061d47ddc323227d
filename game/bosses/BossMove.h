#pragma once
// A boss's legs: walks along its facing, and at the edge of the ground (the cliff sensor ahead finds
// nothing while the ground sensor under it does) jumps, hops or turns back, chosen at random once
// per edge.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class BossMove : public engine::Behaviour {
public:
    /// Radius around each sensor in which a ground collider counts, units.
    static constexpr float kSensorRadius = 0.1f;
    /// A hop rises at this share of a jump's vertical speed.
    static constexpr float kHopShare = 1.0f / 3;

    /// What it reacts with at an edge: the engine's generator draws one of these.
    enum class Reaction { Jump, Hop, TurnBack, Count };

    /// Some ground lies at the ground sensor.
    bool onGround = false;
    engine::Ref<engine::Transform> groundSensor;
    /// No ground lies at the cliff sensor.
    bool cliffAhead = false;
    engine::Ref<engine::Transform> cliffSensor;
    /// The layers that count as ground: bit n is layer n.
    int ground = 0;
    /// The own body and animator, taken on the first frame.
    engine::Ref<engine::physics::Body> myBody;
    engine::Ref<engine::anim::Animator> myAnimator;
    /// Walking speed along the facing, units/s.
    float moveSpeed = 0;
    /// Vertical speed of a jump, units/s.
    float jumpHeight = 0;
    /// Set when it first comes into view; never cleared.
    bool isActive = false;
    /// It has reacted to the edge it is at.
    bool reacted = false;

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override { isActive = true; }

    static void registerType(engine::Registry& r);

private:
    bool groundAt(const engine::Ref<engine::Transform>& sensor);
    void react(Reaction r);
};

}  // namespace bramko
