/*
 * Fires on a timer kept in game time: onFrame decides when, and shoot() creates the shot, hands it
 * its impulse and plays the sound.
 */
#include "game/bosses/My_EnemyShooting2.h"

#include "engine/core/World.h"
#include "game/enemies/My_bossBullet.h"
#include "game/enemies/ShooterSupport.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

void My_EnemyShooting2::onFrame() {
    const double now = world().time().time;
    if (now <= nextFire) return;
    // Counted from this frame and not from the old nextFire, so time spent switched off is not
    // made up with a burst. With fireRate 1, a shot at 3.02 s puts the next one after 4.02 s.
    nextFire = float(now + fireRate);
    shoot();
}

void My_EnemyShooting2::shoot() {
    if (engine::GameObject* shot = launchProjectile(*this, bullet, {})) {
        engine::Transform* mount = transform().parent();
        // The scale multiplies x only: an impulse of (4, 2) under a mount scaled -1 becomes (-4,
        // 2). Without a parent it stays as set.
        const float facing = mount ? mount->localScale().x : 1.0f;
        if (auto* b = shot->getComponent<My_bossBullet>())
            b->conner_poss = {conner_poss.x * facing, conner_poss.y};
    }
    My_Play_Sound::PlayClip(world(), fire_sound, transform().position(), 0);
}

void My_EnemyShooting2::registerType(engine::Registry& r) {
    r.add<My_EnemyShooting2>("My_EnemyShooting2", "game")
        .field("bullet", &My_EnemyShooting2::bullet)
        .field("fire_sound", &My_EnemyShooting2::fire_sound)
        .field("conner_poss", &My_EnemyShooting2::conner_poss)
        .field("fireRate", &My_EnemyShooting2::fireRate)
        .field("nextFire", &My_EnemyShooting2::nextFire);
}

}  // namespace bramko
