#pragma once
// The turret: fires once per fireDelay while in view. A corner turret holds fire while the hero is
// near and launches its shots with a set impulse instead of at him.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class EnemyShooting2 : public engine::Behaviour {
public:
    /// The registered type of the final boss's health, which may sit on the same object; reached by
    /// name so that the turret works with or without it.
    static constexpr const char* kBossHealthType = "VorganHP";

    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    /// The projectile template.
    engine::Ref<engine::GameObject> bullet;
    /// Seconds between shots.
    float fireDelay = 0;
    bool canShoot = true;
    float speed = 0;    // not read
    bool Flip = false;  // not read
    std::shared_ptr<engine::audio::AudioClip> fire;
    /// Enemy's animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    /// The muzzle: projectiles start at its position.
    engine::Ref<engine::GameObject> FirePoint;
    /// The hero on foot (the first SkarnHP's object), taken on the first frame.
    engine::Ref<engine::Transform> player;
    /// The turret's body object (this object when left empty).
    engine::Ref<engine::GameObject> Enemy;
    /// A corner turret's distance to the hero in space, units.
    float Distance = 0;
    /// Set when the turret first comes into view.
    bool isActive = false;
    /// The final boss's health on the same object, taken on the first frame; may be missing.
    engine::Ref<engine::Behaviour> vorgan;
    /// This component itself.
    engine::Ref<engine::Behaviour> ES2;
    /// Holds fire within dist and launches with conner_poss.
    bool conner_turret = false;
    /// A corner turret's hold-fire distance, units.
    float dist = 15;
    /// The launch impulse handed to a corner turret's shots, newton-seconds.
    engine::Vec2 conner_poss;
    bool visible = false;  // not read

    void onFirstFrame() override;
    void onEnable() override;
    void onFrame() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);

private:
    void shoot();

    bool seen_ = false;       // has been in view
    bool offScreen_ = false;  // switched off by leaving the view
};

}  // namespace bramko
