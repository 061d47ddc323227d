/*
 * Turns hits into lost hit points and, once loseHitPoints returns true, runs the death: the
 * animation flag first, then the corpse, then the two behaviours that are switched off. The
 * references are looked up once on the first frame, so the death path relies on that having run.
 */
#include "game/enemies/BearHP.h"

#include "engine/core/World.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

namespace {
constexpr int kCorpseDrawOrder = 1;
}  // namespace

void BearHP::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    bear = behaviourOfType(gameObject(), enemy_types::BearFire);
    es = behaviourOfType(gameObject(), enemy_types::MashinGun);
}

void BearHP::MakeDamage(int damage) {
    if (!loseHitPoints(hp, damage, anim)) return;
    anim->setBool(enemy_anim::Die, true);
    if (!layCorpse(*this, enemy.get(), kCorpseDrawOrder)) return;
    // The order matters: MashinGun is switched off only if switchOff returned true for BearFire.
    if (switchOff(*this, bear, enemy_types::BearFire)) switchOff(*this, es, enemy_types::MashinGun);
}

void BearHP::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void BearHP::registerType(engine::Registry& r) {
    r.add<BearHP>("BearHP", "game")
        .field("hp", &BearHP::hp)
        .field("enemy", &BearHP::enemy)
        .field("FirePoint", &BearHP::FirePoint)
        .field("die", &BearHP::die)
        .op("MakeDamage", &BearHP::MakeDamage)
        .op("DieAudio", &BearHP::DieAudio);
}

}  // namespace bramko
