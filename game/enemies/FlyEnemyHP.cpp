/*
 * Takes a flying gunner's hits and, once loseHitPoints returns true, sets the death flag, lays the
 * corpse and switches off the firing behaviour, in that order. Both components are looked up on
 * the first frame, ahead of any use.
 */
#include "game/enemies/FlyEnemyHP.h"

#include "engine/core/World.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

namespace {
constexpr int kCorpseDrawOrder = 1;
}  // namespace

void FlyEnemyHP::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    FEF = gameObject().getComponent<FlyEnemyFire>();
}

void FlyEnemyHP::MakeDamage(int damage) {
    if (!loseHitPoints(hp, damage, anim)) return;
    anim->setBool(enemy_anim::Die, true);
    // A false result ends the death here, with the firing not switched off by this call.
    if (!layCorpse(*this, enemy.get(), kCorpseDrawOrder)) return;
    switchOff(*this, engine::Ref<engine::Behaviour>(FEF.get()), enemy_types::FlyEnemyFire);
}

void FlyEnemyHP::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void FlyEnemyHP::registerType(engine::Registry& r) {
    r.add<FlyEnemyHP>("FlyEnemyHP", "game")
        .field("hp", &FlyEnemyHP::hp)
        .field("enemy", &FlyEnemyHP::enemy)
        .field("die", &FlyEnemyHP::die)
        .op("MakeDamage", &FlyEnemyHP::MakeDamage)
        .op("DieAudio", &FlyEnemyHP::DieAudio);
}

}  // namespace bramko
