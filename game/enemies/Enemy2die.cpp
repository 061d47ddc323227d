/*
 * Counts hits and, at death, sets the animation flag, lays the corpse and raises its gravity scale
 * to 3 before switching the gun behaviour off. If layCorpse returns false, the last two steps are
 * skipped.
 */
#include "game/enemies/Enemy2die.h"

#include "engine/physics/Body.h"
#include "game/enemies/EnemyHealth.h"

namespace bramko {

namespace {
constexpr int kCorpseDrawOrder = 2;
constexpr float kCorpseGravityScale = 3;
}  // namespace

void Enemy2die::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    es = behaviourOfType(gameObject(), enemy_types::EnemyShooting2);
}

void Enemy2die::MakeDamage(int damage) {
    if (!loseHitPoints(hp, damage, anim)) return;
    anim->setBool(enemy_anim::Die, true);
    if (!layCorpse(*this, enemy.get(), kCorpseDrawOrder)) return;
    // Relies on layCorpse having succeeded and needs a Body on enemy, not merely on this object.
    enemy->getComponent<engine::physics::Body>()->setGravityScale(kCorpseGravityScale);
    switchOff(*this, es, enemy_types::EnemyShooting2);
}

void Enemy2die::registerType(engine::Registry& r) {
    r.add<Enemy2die>("Enemy2die", "game")
        .field("hp", &Enemy2die::hp)
        .field("enemy", &Enemy2die::enemy)
        .field("FirePoint", &Enemy2die::FirePoint)
        .op("MakeDamage", &Enemy2die::MakeDamage);
}

}  // namespace bramko
