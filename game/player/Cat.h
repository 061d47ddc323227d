#pragma once
// The test cat: walks, runs with Left Shift, jumps from standing, slides with the Down arrow while
// running, loses a life to "Fire" and dies of anything else it touches.

#include "engine/core/Registry.h"
#include "game/player/CharacterSupport.h"

namespace bramko {

class Cat : public engine::Behaviour {
public:
    static constexpr CatFlags kFlags{"isWalking", "isRunning", "isJumping", "isFalling",
                                     "isSliding", "isHurting", "isDead"};

    void onCreate() override { body_.create(*this); }
    void onFrame() override { body_.frame(*this, kFlags); }
    void onPhysicsStep() override { body_.physicsStep(); }
    void onAfterFrame() override { body_.afterFrame(transform()); }
    void onTriggerBegin(const engine::Contact& c) override { body_.triggerBegin(*this, c, kFlags); }

    /// Its state, for tests.
    const CatBody& state() const { return body_; }

    static void registerType(engine::Registry& r);

private:
    CatBody body_;
};

}  // namespace bramko
