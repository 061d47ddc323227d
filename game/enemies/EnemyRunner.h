#pragma once
// The runner: runs at the hero while he is far, stands and fires once per fireDelay while he is near
// and the runner has been seen.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class EnemyRunner : public engine::Behaviour {
public:
    /// Nearer than this to the hero (units) the runner stands and fires; farther it runs.
    static constexpr float kNear = 10;
    /// Running speed once the hero is far again, units/s.
    static constexpr float kRunSpeed = 5;

    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    /// The projectile template.
    engine::Ref<engine::GameObject> bullet;
    /// Seconds between shots.
    float fireDelay = 0;
    bool canShoot = true;
    /// Set when the runner first comes into view.
    bool isVisible = false;
    /// Running speed, units/s: 0 while firing, kRunSpeed once the hero is far.
    float speed = 0;
    /// Set after turning toward a hero on the left.
    bool Flip = false;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    /// The muzzle: projectiles start at its position.
    engine::Ref<engine::GameObject> FirePoint;
    /// The hero, set in the scene (the first SkarnHP's object when left empty).
    engine::Ref<engine::Transform> player;
    /// The point whose distance to the hero is measured (the runner itself when left empty).
    engine::Ref<engine::Transform> Enemy;
    /// Distance from Enemy to the hero in space, units.
    float Distance = 0;

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override { isVisible = true; }

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
