#pragma once
// A mouse-aimed magazine weapon: the arm turns toward the mouse within its angles, the carrier faces
// the mouse, the right mouse button fires bullets (or rays, with no bullet set) at the fire rate
// until the magazine is empty, and R or an empty magazine reloads.

#include "engine/core/Registry.h"
#include "engine/core/Task.h"

namespace bramko {

class Weapon2D : public engine::Behaviour {
public:
    /// The mouse button that fires (the right one).
    static constexpr int kFireButton = 1;

    /// The bullet to copy: an object with a 2D body; unset, each shot is a ray instead.
    engine::Ref<engine::GameObject> bulletPrefab;
    /// Bullet speed, units/s.
    float bulletSpeed = 5;
    /// Where shots start; they fly along its right axis.
    engine::Ref<engine::Transform> shootPoint;
    /// Seconds the button must be held between two shots.
    float fireRate = 1;
    /// Pellets per shot.
    int shootCount = 1;
    /// 1 shoots exactly along the muzzle; lower scatters each pellet by up to (1 - accuracy) units
    /// around its unit direction before normalising.
    float accuracy = 1;
    /// Shots per magazine.
    int bulletCount = 15;
    /// Seconds a reload takes.
    float reloadTime = 2.5f;
    /// The arm that turns toward the mouse; unset, nothing aims.
    engine::Ref<engine::Transform> zRotate;
    /// Limits of the arm's angle, degrees.
    float minAngle = -40, maxAngle = 40;
    /// The object mirrored to face the mouse; its x scale's sign is the facing.
    engine::Ref<engine::Transform> flipParent;
    /// Reach of a ray shot, units.
    float rayDistance = 100;
    /// Layers a ray shot sees: bit n is layer n.
    int rayLayerMask = 0;
    /// Passed to what a ray shot hits.
    float rayDamage = 15;

    // What the weapon works with.
    /// Shots left in the magazine.
    int bulletCountInt = 0;
    /// The facing: +1 right, -1 left.
    float invert = 1;
    /// Seconds held since the last shot; infinite while the button is up, so a press fires at once.
    float timeout = 0;
    /// Seconds into the current reload.
    float reloadTimeout = 0;
    /// The mouse in the world (z 0), as of the last aim.
    engine::Vec3 mouse;
    /// Direction of the last pellet.
    engine::Vec3 direction;
    /// A reload is running.
    bool reload = false;

    void onCreate() override;
    void onFirstFrame() override;
    void onAfterFrame() override;

    /// Shoots once now: shootCount pellets, one shot off the magazine.
    void Shoot();

    static void registerType(engine::Registry& r);

private:
    void aim();
    void flip();
    void startReload();
    engine::Task reloading();
    void bulletShot(engine::Vec3 from);
    void rayShot(engine::Vec3 from);
};

}  // namespace bramko
