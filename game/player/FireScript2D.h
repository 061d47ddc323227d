#pragma once
// The hero's gun: each press of the fire control shoots one "Bullet_Bramko" from the muzzle.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class FireScript2D : public engine::Behaviour {
public:
    /// Bullet life in seconds.
    float destroy_time = 0.16f;
    /// Bullet speed in units/s.
    float speed = 10;
    /// Not read: the resource is copied instead.
    engine::Ref<engine::physics::Body> bullet;
    /// The muzzle: bullets start at its position and fly along its right axis.
    engine::Ref<engine::Transform> gunPoint;
    /// Accumulated seconds a shot needs; only the first shot of a scene waits for it.
    float fireRate = 0;
    /// Not read.
    engine::Ref<engine::Transform> zRotate;
    std::shared_ptr<engine::audio::AudioClip> fire;
    /// Not read.
    float minAngle = -40, maxAngle = 40;
    /// Read by the firing animations of the hero and the aeroplane.
    bool fire1 = false;

    /// The on-screen fire control; the argument is not used.
    void _FireAndroid(bool b);
    void FireAnim() { fire1 = true; }
    void NotFireAnim() { fire1 = false; }

    float curTimeout() const { return curTimeout_; }

    static void registerType(engine::Registry& r);

private:
    void Fire();
    void PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                  int clipPriority);

    float curTimeout_ = 0;
};

}  // namespace bramko
