#pragma once
// A turret of the second boss's first group: while its object is active it fires once every fireRate
// seconds, launching each shot with a set impulse mirrored by its mount (the parent) facing left.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class My_EnemyShooting2 : public engine::Behaviour {
public:
    /// The shot template (a My_bossBullet).
    engine::Ref<engine::GameObject> bullet;
    std::shared_ptr<engine::audio::AudioClip> fire_sound;
    /// Launch impulse of each shot, newton-seconds; x follows the parent's horizontal scale.
    engine::Vec2 conner_poss;
    /// Seconds between shots.
    float fireRate = 1;
    /// Game time of the next shot, s; one already past when the turret comes out fires at once.
    float nextFire = 0;

    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    void shoot();
};

}  // namespace bramko
