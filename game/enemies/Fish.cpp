/*
 * Paces a fish between two x bounds while the hero is at least limit units away. onFrame measures
 * the distance and picks the direction, onPhysicsStep turns the direction into velocity, and
 * onAfterFrame turns the object to match. All three ask patrolling(), which compares the stored
 * dist and limit, so the values onFrame wrote last also decide the other two. The attack flag is
 * kept with the world, not in a fish.
 */
#include "game/enemies/Fish.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/player/HeroLookup.h"

namespace bramko {

namespace {
// The field by which a fish's gun says it sees the hero.
constexpr std::string_view kGunSees = "look_onPlayer";
// The starting limit by the object's name, units: small fish let the hero come closer.
constexpr float kLimitSmallFish = 5;  // names with "FISH"
constexpr float kLimitOther = 18;
constexpr float kLimitEnemy9 = 10;  // names with "enemy9", whatever else they hold
const std::string kSharedAttack = "Fish.isAttacking";
}  // namespace

bool Fish::isAttacking(engine::World& w) { return worldShared<bool>(w, kSharedAttack); }

// worldShared gives back a reference, so this writes the very value that isAttacking reads under
// the same key.
void Fish::setIsAttacking(engine::World& w, bool on) { worldShared<bool>(w, kSharedAttack) = on; }

void Fish::onFirstFrame() {
    const std::string& name = gameObject().name;
    limit = name.find("FISH") != std::string::npos ? kLimitSmallFish : kLimitOther;
    // Tested last so that it wins: a name holding both "FISH" and "enemy9" starts at 10, not 5.
    if (name.find("enemy9") != std::string::npos) limit = kLimitEnemy9;
    takeOwn(rb, gameObject());
    takeOwn(anim, gameObject());
    localScale = transform().localScale();
    takeHero(player, findHeroObject(world()));
    if (!mashinegun) mashinegun = behaviourOfType(gameObject(), enemy_types::MashinGun);
}

void Fish::onFrame() {
    // With a gun the limit from the name is replaced every frame. A hero 10 units away stops the
    // fish while the gun sees him (10 < 18) but not while it is blind (10 >= 4).
    if (mashinegun) limit = registeredBool(*mashinegun, kGunSees, false) ? kLimitGunSees : kLimitGunBlind;
    dist = player ? spaceDistance(player->position(), transform().position()) : kNoHeroDistance;
    if (!patrolling()) return;
    turnAtPatrolBounds(transform().position().x, left, right, dirX);
    setFlag(anim.get(), "isAttacking", isAttacking(world()));
}

void Fish::onPhysicsStep() {
    if (!patrolling()) return;
    // Only x is driven, and the vertical speed is passed through unchanged. With the defaults x is
    // -1 * 3 = -3 units/s.
    if (rb) rb->setVelocity({dirX * moveSpeed, rb->velocity().y});
    setFlag(anim.get(), "run", true);
}

void Fish::onAfterFrame() {
    if (patrolling()) faceWalkingDirection(transform(), dirX, facingRight, localScale);
}

void Fish::registerType(engine::Registry& r) {
    r.add<Fish>("Fish", "game")
        .field("dirX", &Fish::dirX)
        .field("moveSpeed", &Fish::moveSpeed)
        .field("rb", &Fish::rb)
        .field("facingRight", &Fish::facingRight)
        .field("localScale", &Fish::localScale)
        .field("left", &Fish::left)
        .field("right", &Fish::right)
        .field("anim", &Fish::anim)
        .field("dist", &Fish::dist)
        .field("limit", &Fish::limit)
        .field("player", &Fish::player)
        .field("mashinegun", &Fish::mashinegun);
}

}  // namespace bramko
