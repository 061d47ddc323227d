#pragma once
// The penguin: while on screen it runs at the hero, and once within reach it plays its death and is
// gone a second later.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class Pingvin : public engine::Behaviour {
public:
    /// Nearer than this to the hero (units) the penguin stops running and dies.
    static constexpr float kReach = 5;
    /// Game seconds from the death to the removal of the object.
    static constexpr float kRemoveDelay = 1;

    /// The own body, taken on creation.
    engine::Ref<engine::physics::Body> rb;
    /// The own animator, taken on creation.
    engine::Ref<engine::anim::Animator> anim;
    /// Running speed, units/s.
    float speed = 0;
    /// The hero: the object of the first SkarnHP.
    engine::Ref<engine::Transform> player;
    /// The point whose distance to the hero is measured.
    engine::Ref<engine::Transform> Enemy;
    /// Last distance from Enemy to the hero in the plane, units.
    float Distance = 0;
    /// In the view of some camera.
    bool isActive = false;
    /// Turned toward a hero on its left.
    bool Flip = false;
    std::shared_ptr<engine::audio::AudioClip> fire;
    /// The death has begun.
    bool death = false;

    void FireAudio();

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override { isActive = true; }
    void onBecameInvisible() override { isActive = false; }

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
