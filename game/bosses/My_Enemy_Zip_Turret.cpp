/*
 * Fires on a repeating sequence started when the turret is switched on. Each round waits first and
 * then calls fire(), which creates the shot and passes on the launch impulse.
 */
#include "game/bosses/My_Enemy_Zip_Turret.h"

#include "engine/core/World.h"
#include "game/bosses/ZipSupport.h"
#include "game/enemies/bossBullet.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

void My_Enemy_Zip_Turret::onEnable() { startSequence(fireLoop()); }

engine::Task My_Enemy_Zip_Turret::fireLoop() {
    for (;;) {
        co_await engine::wait::seconds(kFireInterval);
        fire();
    }
}

void My_Enemy_Zip_Turret::fire() {
    // Without a child to serve as muzzle, the shot starts at the turret itself.
    engine::Vec3 at =
        transform().childCount() > 0 ? transform().child(0)->position() : transform().position();
    engine::GameObject* shot = createFromResource(*this, resources::BulletBoss, at, transform().rotation());
    // No shot means no sound either.
    if (!shot) return;
    if (auto* b = shot->getComponent<bossBullet>()) b->conner_poss = conner_poss;
    My_Play_Sound::PlayClip(world(), fire_sound, transform().position(), 0);
}

void My_Enemy_Zip_Turret::registerType(engine::Registry& r) {
    r.add<My_Enemy_Zip_Turret>("My_Enemy_Zip_Turret", "game")
        .field("fire_sound", &My_Enemy_Zip_Turret::fire_sound)
        .field("conner_poss", &My_Enemy_Zip_Turret::conner_poss);
}

}  // namespace bramko
