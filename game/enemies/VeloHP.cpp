/*
 * Takes hits for an enemy and ends it in one of two ways. MakeDamage takes off the points,
 * switches the gun off, and on the deadly hit sets the death flag and lays the corpse. Leaving the
 * view skips those steps and removes the objects at once. MakeDamage relies on the animator and
 * the gun behaviour that onFirstFrame looks up.
 */
#include "game/enemies/VeloHP.h"

#include "engine/core/World.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

namespace {
constexpr int kCorpseDrawOrder = 1;
}  // namespace

void VeloHP::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    es = behaviourOfType(gameObject(), enemy_types::MashinGun);
}

void VeloHP::MakeDamage(int damage) {
    const bool dead = loseHitPoints(hp, damage, anim, HitSignal::HitFlag);
    // Any hit silences the gun, not only the last.
    if (!switchOff(*this, es, enemy_types::MashinGun) || !dead) return;
    // Reached when switchOff returned true and this hit was the deadly one.
    anim->setBool(enemy_anim::Die, true);
    layCorpse(*this, enemy.get(), kCorpseDrawOrder);
}

void VeloHP::onBecameInvisible() {
    isActive = false;
    // enemy is a reference set from outside and need not be this object, so it is switched off
    // separately.
    enemy->setActive(false);
    world().destroy(&gameObject());
}

void VeloHP::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void VeloHP::Die2Audio() { My_Play_Sound::PlayClip(world(), die2, transform().position(), 0); }

void VeloHP::registerType(engine::Registry& r) {
    r.add<VeloHP>("VeloHP", "game")
        .field("hp", &VeloHP::hp)
        .field("VHP", &VeloHP::VHP)
        .field("enemy", &VeloHP::enemy)
        .field("FirePoint", &VeloHP::FirePoint)
        .field("die", &VeloHP::die)
        .field("die2", &VeloHP::die2)
        .field("Hit", &VeloHP::Hit)
        .field("isActive", &VeloHP::isActive)
        .op("MakeDamage", &VeloHP::MakeDamage)
        .op("DieAudio", &VeloHP::DieAudio)
        .op("Die2Audio", &VeloHP::Die2Audio);
}

}  // namespace bramko
