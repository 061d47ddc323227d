/*
 * Serves both a dog and an explosive depot, chosen by sklad. Collisions collect enemies in a list
 * over time, and each hit on a depot reads that list to spread damage before its own hit points
 * are counted. At death a dog is laid out as a corpse, while a depot only loses its box collider
 * after a short wait; both then switch off the dog behaviour if one was found.
 */
#include "game/enemies/DogHP.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/EnemyHP3.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {
constexpr int kCorpseDrawOrder = 1;
constexpr float kColliderLife = 0.1f;  // game seconds from a depot's death to its collider's removal
}  // namespace

void DogHP::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    // The walking dog carries the same health as the running one.
    if (enemy) {
        dog = behaviourOfType(*enemy, enemy_types::Dog);
        if (!dog) dog = behaviourOfType(*enemy, enemy_types::DogMove);
    }
    if (auto* box = gameObject().getComponent<engine::physics::BoxCollider>()) colloder_size = box->size();
}

void DogHP::onCollisionBegin(const engine::Contact& c) {
    // Entries are neither merged nor removed: an enemy that bumped twice is listed twice and can
    // take 100 damage twice in one blast.
    if (c.other && c.other->compareTag(tags::Enemy)) enemys_in_zone.emplace_back(c.other);
}

void DogHP::blast() {
    exp = true;
    const engine::Vec3 at = transform().position();
    // The list may grow while the blast runs (a dying enemy's collider changes); walk it by index.
    for (std::size_t i = 0; i < enemys_in_zone.size(); ++i) {
        engine::GameObject* o = enemys_in_zone[i].get();
        // References to vanished objects are skipped; an enemy at exactly 10 units is spared.
        if (!o || (o->transform().position() - at).length() >= kBlastRadius) continue;
        if (auto* health = o->getComponent<EnemyHP3>()) health->MakeDamage(kBlastDamage);
    }
}

void DogHP::MakeDamage(int damage) {
    // Stands before the hit point check, so a hit that does not kill the depot sets off a blast
    // too.
    if (sklad) blast();
    if (!loseHitPoints(hp, damage, anim)) return;
    anim->setBool(enemy_anim::Die, true);
    if (sklad) {
        startSequence(_DestroyCollider());
    } else if (!layCorpse(*this, enemy.get(), kCorpseDrawOrder)) {
        return;
    }
    if (dog) dog->setEnabled(false);
}

engine::Task DogHP::_DestroyCollider() {
    co_await engine::wait::seconds(kColliderLife);
    // Checked after the wait, since the object may have gone in the meantime.
    if (enemy)
        if (auto* box = enemy->getComponent<engine::physics::BoxCollider>()) world().destroy(box);
}

void DogHP::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void DogHP::registerType(engine::Registry& r) {
    r.add<DogHP>("DogHP", "game")
        .field("hp", &DogHP::hp)
        .field("enemy", &DogHP::enemy)
        .field("FirePoint", &DogHP::FirePoint)
        .field("die", &DogHP::die)
        .field("sklad", &DogHP::sklad)
        .op("MakeDamage", &DogHP::MakeDamage)
        .op("DieAudio", &DogHP::DieAudio);
}

}  // namespace bramko
