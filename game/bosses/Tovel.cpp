/*
 * Counts hits down on hp and, once it reaches zero or less, runs the release in order: animator
 * flag, sprite order, collider removal, first child. The sound is separate and comes through
 * DieAudio.
 */
#include "game/bosses/Tovel.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

void Tovel::onFirstFrame() { takeOwn(anim, gameObject()); }

void Tovel::MakeDamage(int damage) {
    hp -= damage;
    // With hp 3, a hit of 2 leaves 1 and stops here; a second hit of 2 gives -1 and goes on to the
    // release.
    if (hp > 0) return;
    setFlag(anim.get(), "free", true);
    if (!setDrawOrder(*this, enemy.get(), kFreeDrawOrder)) return;
    if (auto* box = gameObject().getComponent<engine::physics::BoxCollider>()) world().destroy(box);
    if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(true);
}

void Tovel::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void Tovel::registerType(engine::Registry& r) {
    r.add<Tovel>("Tovel", "game")
        .field("anim", &Tovel::anim)
        .field("hp", &Tovel::hp)
        .field("enemy", &Tovel::enemy)
        .field("FirePoint", &Tovel::FirePoint)
        .field("die", &Tovel::die)
        .op("MakeDamage", &Tovel::MakeDamage)
        .op("DieAudio", &Tovel::DieAudio);
}

}  // namespace bramko
