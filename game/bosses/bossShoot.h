#pragma once
// A boss's long gun: fires only while the hero is far away (beyond kMinRange from its Enemy point),
// one shot per pause of fireDelay s.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class bossShoot : public engine::Behaviour {
public:
    /// The hero must be farther than this from Enemy (units) for a shot.
    static constexpr float kMinRange = 15;

    float speed = 10;  // not read
    /// The projectile template.
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<engine::Transform> gunPoint;  // not read
    float fireRate = 1;                       // not read
    float curTimeout = 0;                     // not read
    /// Seconds from a shot until the gun may fire again.
    float fireDelay = 0;
    std::shared_ptr<engine::audio::AudioClip> fire;
    /// The point whose distance to the hero is measured (the gun itself when left empty).
    engine::Ref<engine::Transform> Enemy;
    /// From Enemy to the hero in the x-y plane, units.
    float Distance = 0;
    bool canShoot = true;
    /// The first object tagged "Player", taken on the first frame.
    engine::Ref<engine::GameObject> player;
    bool isVisible = false;  // not read
    /// The muzzle: shots start at its position.
    engine::Ref<engine::GameObject> FirePoint;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    /// Set when the gun first comes into view; never cleared.
    bool isActive = false;

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override { isActive = true; }

    static void registerType(engine::Registry& r);

private:
    void shoot(engine::Vec3 hero);
};

}  // namespace bramko
