#pragma once
// A cooldown weapon on a flyer or one of its children: it fires a copy of its shot at most once per
// shootingRate, and its cooldown runs only once a camera has seen it.

#include "engine/core/Registry.h"

namespace bramko {

class WeaponScript : public engine::Behaviour {
public:
    /// The shot template; its copy starts at the weapon's position.
    engine::Ref<engine::GameObject> shotPrefab;
    /// Seconds between shots.
    float shootingRate = 0.25f;

    /// The cooldown is over.
    bool CanAttack() const { return shootCooldown <= 0; }
    /// Fires when the cooldown is over: a shot's ShotScript learns isEnemy, a shot that is a flyer
    /// flies along the weapon's right axis. Otherwise nothing.
    void Attack(bool isEnemy);
    /// Seconds left before the next shot.
    float cooldown() const { return shootCooldown; }
    /// A camera has seen the weapon.
    bool seen() const { return isActive; }

    void onFirstFrame() override { shootCooldown = 0; }
    void onFrame() override;
    void onBecameVisible() override { isActive = true; }

    static void registerType(engine::Registry& r);

private:
    float shootCooldown = 0;
    bool isActive = false;
};

}  // namespace bramko
