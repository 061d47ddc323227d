/*
 * Takes hits through loseHitPoints and, at the last one, sets the die flag, disables the tower's
 * gun and turns the object into a corpse with a crash sound. The animator and gun are looked up on
 * the first frame, so that has to come before any hit.
 */
#include "game/enemies/TowerHP.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/enemies/EnemyHealth.h"

namespace bramko {

namespace {
constexpr int kCorpseDrawOrder = 1;
}  // namespace

void TowerHP::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    gun = behaviourOfType(gameObject(), enemy_types::EnemyShooting2);
    // SpeedGun is tried only when there is no EnemyShooting2, so a single gun is remembered.
    if (!gun) gun = behaviourOfType(gameObject(), enemy_types::SpeedGun);
}

void TowerHP::MakeDamage(int damage) {
    if (!loseHitPoints(hp, damage, anim, HitSignal::Hit2Flag)) return;
    anim->setBool(enemy_anim::Die, true);
    // A fallen tower no longer shoots.
    if (gun) gun->setEnabled(false);
    // The steps are chained: if stopSimulating fails, the draw order stays as it was, and a
    // failure of either leaves out the sound.
    if (!stopSimulating(*this, enemy.get()) || !setDrawOrder(*this, enemy.get(), kCorpseDrawOrder)) return;
    if (auto* audio = world().subsystem<engine::audio::AudioSystem>())
        audio->playAt(world(), destroy, transform().position());
}

void TowerHP::registerType(engine::Registry& r) {
    r.add<TowerHP>("TowerHP", "game")
        .field("hp", &TowerHP::hp)
        .field("enemy", &TowerHP::enemy)
        .field("destroy", &TowerHP::destroy)
        .op("MakeDamage", &TowerHP::MakeDamage);
}

}  // namespace bramko
