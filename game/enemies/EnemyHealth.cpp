/*
 * Takes hit points off an enemy and carries out the steps that turn a dead one into a corpse. Each
 * corpse step looks for its object and component first, and logs what is missing and returns false
 * if it can't go on, so callers can chain steps and stop at the first failure. loseHitPoints only
 * reports that hp has run out; acting on it is left to the caller.
 */
#include "game/enemies/EnemyHealth.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"

namespace bramko {

namespace {

void reportMissing(const engine::Component& who, std::string_view what) {
    engine::log::error("{} on '{}': no {}; the rest of its death does not happen", who.typeName(),
                       who.gameObject().path(), what);
}

}  // namespace

bool loseHitPoints(int& hp, int damage, const engine::Ref<engine::anim::Animator>& anim, HitSignal signal) {
    // hp is not clamped: 1 less 3 leaves -2, which still counts as dead. Further hits return true
    // again, so a caller whose death must run once needs its own guard.
    hp -= damage;
    switch (signal) {
        case HitSignal::Trigger: anim->setTrigger(enemy_anim::Hit); break;
        case HitSignal::HitFlag: anim->setBool(enemy_anim::Hit, true); break;
        case HitSignal::Hit2Flag: anim->setBool(enemy_anim::Hit2, true); break;
    }
    return hp <= 0;
}

bool setDrawOrder(const engine::Component& who, engine::GameObject* target, int order) {
    if (!target) {
        reportMissing(who, "enemy");
        return false;
    }
    auto* sprite = target->getComponent<engine::render::SpriteRenderer>();
    if (!sprite) {
        reportMissing(who, "sprite on '" + target->path() + "'");
        return false;
    }
    sprite->sortingOrder = order;
    return true;
}

bool stopSimulating(const engine::Component& who, engine::GameObject* target) {
    if (!target) {
        reportMissing(who, "enemy");
        return false;
    }
    auto* body = target->getComponent<engine::physics::Body>();
    if (!body) {
        reportMissing(who, "2D body on '" + target->path() + "'");
        return false;
    }
    body->setSimulated(false);
    return true;
}

bool layCorpse(const engine::Component& who, engine::GameObject* target, int order) {
    // The && leaves the body simulated when the sprite step fails.
    return setDrawOrder(who, target, order) && stopSimulating(who, target);
}

bool switchOff(const engine::Component& who, const engine::Ref<engine::Behaviour>& target,
               std::string_view what) {
    if (!target) {
        reportMissing(who, what);
        return false;
    }
    target->setEnabled(false);
    return true;
}

}  // namespace bramko
