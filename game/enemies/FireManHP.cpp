/*
 * Takes the fireman's hits and, once loseHitPoints returns true, runs the death in a fixed order:
 * animation flag, draw order, physics, then the FireMan behaviour. The references it works with
 * are looked up on the first frame, so a hit has to come after that.
 */
#include "game/enemies/FireManHP.h"

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

namespace {
constexpr int kCorpseDrawOrder = 1;
}  // namespace

void FireManHP::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    // Found by its registered type name, so this code never names the FireMan class itself.
    fm = behaviourOfType(gameObject(), enemy_types::FireMan);
}

void FireManHP::MakeDamage(int damage) {
    if (!loseHitPoints(hp, damage, anim)) return;
    anim->setBool(enemy_anim::Die, true);
    if (!setDrawOrder(*this, enemy.get(), kCorpseDrawOrder)) return;
    // Just one branch runs: an object with a body keeps its box, and the box is destroyed only
    // where no body exists.
    if (gameObject().getComponent<engine::physics::Body>()) {
        // A false result ends the death here, before FireMan is switched off.
        if (!stopSimulating(*this, enemy.get())) return;
    } else if (auto* box = gameObject().getComponent<engine::physics::BoxCollider>()) {
        world().destroy(box);
    }
    switchOff(*this, fm, enemy_types::FireMan);
}

void FireManHP::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void FireManHP::registerType(engine::Registry& r) {
    r.add<FireManHP>("FireManHP", "game")
        .field("hp", &FireManHP::hp)
        .field("enemy", &FireManHP::enemy)
        .field("FirePoint", &FireManHP::FirePoint)
        .field("die", &FireManHP::die)
        .op("MakeDamage", &FireManHP::MakeDamage)
        .op("DieAudio", &FireManHP::DieAudio);
}

}  // namespace bramko
