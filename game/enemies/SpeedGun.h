#pragma once
// The speed gun: fires once per fireDelay from its first frame on, seen or not.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class SpeedGun : public engine::Behaviour {
public:
    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    /// The projectile template.
    engine::Ref<engine::GameObject> bullet;
    /// Seconds between shots.
    float fireDelay = 0;
    std::shared_ptr<engine::audio::AudioClip> fire;
    bool canShoot = true;
    bool isVisible = false;  // set when in view; not read
    float speed = 0;         // not read
    /// Enemy's animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    /// The muzzle: projectiles start at its position.
    engine::Ref<engine::GameObject> FirePoint;
    /// The hero, set in the scene (the first SkarnHP's object when left empty).
    engine::Ref<engine::Transform> player;
    /// The gun's body object (this object when left empty).
    engine::Ref<engine::GameObject> Enemy;
    /// Distance from Enemy to the hero in space, units.
    float Distance = 0;

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override { isVisible = true; }

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
