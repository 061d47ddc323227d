#pragma once
// The bear's gun: the bear walks on while the hero is far, patrols through its Fish only then, and
// once it has fired it stands for good, firing bursts while he is within range.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class BearFire : public engine::Behaviour {
public:
    /// Nearer than this to the hero (units) the bear stops walking and its patrol is switched off.
    static constexpr float kNear = 10;

    /// Seconds between the shots of a burst.
    float fireDelay = 0;
    /// The fireDelay pauses in a burst (a burst is one shot more).
    int burstCounter = 0;
    /// Seconds of silence after a burst.
    float burstDelay = 0;
    bool canShoot = true;
    /// A burst pause is running.
    bool isShooting = false;
    /// The projectile template.
    engine::Ref<engine::GameObject> bullet;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    /// Set after turning toward a hero on the left.
    bool Flip = false;
    std::shared_ptr<engine::audio::AudioClip> fire;
    /// The muzzle: projectiles start at its position.
    engine::Ref<engine::GameObject> FirePoint;
    /// The hero, set in the scene (the first SkarnHP's object when left empty).
    engine::Ref<engine::Transform> player;
    /// The point whose distance to the hero is measured (the bear itself when left empty).
    engine::Ref<engine::Transform> Enemy;
    /// Distance from Enemy to the hero in the x-y plane, units.
    float Distance = 0;
    /// Set once the bear has been in view; never cleared.
    bool isActive = false;
    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    /// Walking speed, units/s; 0 after the first shot.
    float speed = 0;
    /// The Fish patrol on the same object, taken on the first frame.
    engine::Ref<engine::Behaviour> fish;
    /// Shooting range, units.
    float dis = 10;

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override { isActive = true; }

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
