/*
 * Passes each hit to loseHitPoints and, when that returns true, sets the die flag on the animator
 * and lays the penguin out as a corpse. The death sound is not played by MakeDamage: DieAudio is a
 * separate registered operation.
 */
#include "game/enemies/PingvinHP.h"

#include "engine/core/World.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

namespace {
constexpr int kCorpseDrawOrder = 1;
}  // namespace

// MakeDamage works with this animator, so the first frame has to run before the first hit arrives.
void PingvinHP::onFirstFrame() { anim = gameObject().getComponent<engine::anim::Animator>(); }

void PingvinHP::MakeDamage(int damage) {
    // A hit that does not kill ends here, with hp already updated by the call.
    if (!loseHitPoints(hp, damage, anim)) return;
    anim->setBool(enemy_anim::Die, true);
    layCorpse(*this, enemy.get(), kCorpseDrawOrder);
}

void PingvinHP::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void PingvinHP::registerType(engine::Registry& r) {
    r.add<PingvinHP>("PingvinHP", "game")
        .field("hp", &PingvinHP::hp)
        .field("enemy", &PingvinHP::enemy)
        .field("FirePoint", &PingvinHP::FirePoint)
        .field("die", &PingvinHP::die)
        .op("MakeDamage", &PingvinHP::MakeDamage)
        .op("DieAudio", &PingvinHP::DieAudio);
}

}  // namespace bramko
