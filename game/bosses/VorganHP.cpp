/*
 * Keeps the boss's hit points and drives the timed events of the fight. The first frame fills
 * missing references and starts the repeating calls to _NLO and, in hardcore mode, _PAPER, both of
 * which build their objects through makeResource. MakeDamage handles each hit; the one that
 * empties hp passes the isDead latch once, settles the score, stops the body and the gun, and
 * starts the delayed scene change.
 */
#include "game/bosses/VorganHP.h"

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bosses/Vorgan.h"
#include "game/enemies/FlyEnemy.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

void VorganHP::onFirstFrame() {
    // References already set are kept; the lookup on the same object fills only the empty ones.
    if (!bc) bc = gameObject().getComponent<engine::physics::BoxCollider>();
    if (!anim) anim = gameObject().getComponent<engine::anim::Animator>();
    if (!B2F) B2F = gameObject().getComponent<Vorgan>();
    // The call is found by its registered name, so this string must match the op in registerType.
    // Flyers come at 3 s, 13 s, 23 s and so on.
    scheduleRepeating("_NLO", kFlyerFirst, kFlyerEvery);
    // Read once here, so changing the stored mode later does not start or stop the pickups of this
    // fight.
    if (world().store().getInt(keys::Hardcore.name, 0) == 1)
        scheduleRepeating("_PAPER", kPaperFirst, kPaperEvery);
}

engine::GameObject* VorganHP::makeResource(std::string_view path, engine::Vec3 at) {
    std::string error;
    auto prefab = world().assets().load<engine::Prefab>(std::string(path), error);
    // A resource that loads but has no root counts as a failure too, so callers need just one null
    // check.
    if (!prefab || !prefab->root) {
        engine::log::error("VorganHP on '{}': resource '{}': {}", gameObject().path(), path, error);
        return nullptr;
    }
    return &world().instantiate(*prefab->root, at, engine::Quat::identity());
}

void VorganHP::_NLO() {
    // With nlo_left true the flyer starts at x 660 and heads toward -x; with false it starts at
    // 617 and heads toward +x. Its vertical direction stays as the template has it.
    engine::GameObject* nlo = makeResource(resources::Nlo, nlo_left ? kFlyerFromRight : kFlyerFromLeft);
    auto* fly = nlo ? nlo->getComponent<FlyEnemy>() : nullptr;
    if (fly) {
        fly->direction = {nlo_left ? -1.0f : 1.0f, fly->direction.y};
        // A saucer placed standing in a level keeps its mover off; the one sent across flies.
        fly->setEnabled(true);
    } else if (nlo) {
        engine::log::error("VorganHP on '{}': the resource '{}' carries no FlyEnemy", gameObject().path(),
                           resources::Nlo);
    }
    // Flipped even when no flyer could be made, so the sides alternate per call, not per success.
    nlo_left = !nlo_left;
}

void VorganHP::_PAPER() {
    // An empty list would leave no valid index to draw.
    if (platforms.empty()) return;
    const auto& platform = platforms[std::size_t(world().random().rangeInt(0, int(platforms.size())))];
    // An empty slot skips this round; no other platform is drawn in its place.
    if (!platform) return;
    const engine::Vec3 p = platform->transform().position();
    makeResource(resources::PaperPickup, {p.x, p.y + kPaperAbove, p.z});
}

void VorganHP::MakeDamage(int damage) {
    hp -= damage;
    My_Play_Sound::PlayClip(world(), hit, transform().position(), 0);
    if (anim) anim->setTrigger("hit");
    // With hp 2, a hit of 3 gives -1 and goes on to the death steps. Later hits still play the
    // sound and the "hit" trigger, but isDead stops them here, so the score and the scene change
    // happen once.
    if (hp > 0 || isDead) return;

    engine::Store& store = world().store();
    // All three stored values must match, and the Xbox one is compared as text, not as a boolean.
    // A stored score of 2500 then becomes 12500.
    if (store.getFloat(keys::Menu.name) == 1 && store.getString(keys::Xbox.name) == "False" &&
        store.getInt(keys::Hardcore.name) == 1)
        store.setFloat(keys::Kills.name, store.getFloat(keys::Kills.name) + kKillScore);

    if (anim) anim->setBool("die", true);
    if (Boss)
        if (auto* body = Boss->getComponent<engine::physics::Body>()) body->setSimulated(false);
    isDead = true;
    if (B2F) B2F->setEnabled(false);
    startSequence(loadAfterDeath());
}

engine::Task VorganHP::loadAfterDeath() {
    co_await engine::wait::seconds(kSceneDelay);
    world().loadScene(vorgan_die);
}

void VorganHP::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void VorganHP::GetInvulnerable() { startSequence(invulnerable()); }

engine::Task VorganHP::invulnerable() {
    auto* physics = engine::physics::PhysicsWorld::of(world());
    // The setting applies to the pair of layers, not to this boss alone, so it has to be undone
    // after the wait. Without a physics world the sequence just waits.
    if (physics) physics->ignoreLayerCollision(layers::BossShieldA, layers::BossShieldB, true);
    co_await engine::wait::seconds(hpDeley);
    if (physics) physics->ignoreLayerCollision(layers::BossShieldA, layers::BossShieldB, false);
}

void VorganHP::registerType(engine::Registry& r) {
    r.add<VorganHP>("VorganHP", "game")
        .field("vorgan_block", &VorganHP::vorgan_block)
        .field("vorgan_die", &VorganHP::vorgan_die)
        .field("nlo_left", &VorganHP::nlo_left)
        .field("isHit", &VorganHP::isHit)
        .field("isDead", &VorganHP::isDead)
        .field("anim", &VorganHP::anim)
        .field("hp", &VorganHP::hp)
        .field("Boss", &VorganHP::Boss)
        .field("B2F", &VorganHP::B2F)
        .field("FirePoint", &VorganHP::FirePoint)
        .field("bc", &VorganHP::bc)
        .field("hit", &VorganHP::hit)
        .field("die", &VorganHP::die)
        .field("hpDeley", &VorganHP::hpDeley)
        .field("platforms", &VorganHP::platforms)
        .op("MakeDamage", &VorganHP::MakeDamage)
        .op("DieAudio", &VorganHP::DieAudio)
        .op("_NLO", &VorganHP::_NLO)
        .op("_PAPER", &VorganHP::_PAPER)
        .op("GetInvulnerable", &VorganHP::GetInvulnerable);
}

}  // namespace bramko
