#pragma once
// The machine gunner: walks toward the hero until its long sight box in front meets him, then
// stands and fires bursts until a look every 2 s finds him gone from the box.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace bramko {

class MashinGun : public engine::Behaviour {
public:
    /// The sight box: size (units), how far ahead of the gunner its centre starts and how far it is
    /// swept (units).
    static constexpr float kSightWidth = 25, kSightHeight = 3, kSightAhead = 12, kSightReach = 30;
    /// The hero must be farther than this (units) for the gunner to walk, nearer than kFireRange to
    /// be fired at.
    static constexpr float kStopDistance = 4, kFireRange = 20;
    /// Seconds between the looks that notice the hero has left the sight box.
    static constexpr float kFindInterval = 2;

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
    /// The hero (the first SkarnHP's object, else the first PlaneHP's), taken on the first frame.
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> Enemy;  // not read
    /// Distance to the hero in the x-y plane, units.
    float Distance = 0;
    /// The gunner is in some camera's view.
    bool isActive = false;
    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    /// Walking speed, units/s; 0 or less stands.
    float speed = 0;
    /// The last sight box cast's first hit.
    engine::physics::Hit hit;
    /// The hero is in the sight box; the patrolling fish reads it.
    bool look_onPlayer = false;
    bool fly_unit = false;  // not read
    bool test = false;      // not read

    /// Clears look_onPlayer when the last sight cast no longer met the hero.
    void _Find();

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override { isActive = true; }
    void onBecameInvisible() override { isActive = false; }

    static void registerType(engine::Registry& r);

private:
    void castSight();
};

}  // namespace bramko
