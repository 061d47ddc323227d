/*
 * Runs a fish at the hero from afar and works its strikes, doing nothing per frame until isActive
 * is set. onCreate gathers the parts, and onFrame then measures, runs, strikes and turns, in that
 * order. The strike state in the fields and in pause carries over between frames through
 * strikeCycle.
 */
#include "game/enemies/Fish2.h"

#include "engine/core/World.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void Fish2::onCreate() {
    takeOwn(rb, gameObject());
    takeHero(player, findHeroOnFoot(world()));
    takeOwn(anim, gameObject());
    if (attackTrigger) attackTrigger->setEnabled(false);
}

// A hero placed after the fish in the scene is not there yet when the fish is made.
void Fish2::onFirstFrame() {
    if (!player) takeHero(player, findHeroOnFoot(world()));
}

void Fish2::onFrame() {
    if (!isActive) return;
    bool hero = player && Enemy;
    // The distance is taken from Enemy, not from the own transform. When either end is missing,
    // Distance keeps its last value, and the run test below still uses it.
    if (hero) Distance = planeDistance(Enemy->position(), player->position());
    bool far = Distance > kRunDistance;
    // The run follows the current facing, and the turn toward the hero comes at the end of the
    // frame, so a change of side affects the run one frame later.
    if (far && rb) runAlongFacing(*rb, transform(), speed);
    setFlag(anim.get(), "run", far);
    strikeCycle(*this, hero, kReach, {.onStrike = "", .showAttack = "attack"}, pause);
    if (player) mirrorTowardHero(transform(), player->position().x, Flip);
}

void Fish2::AttackAudio() { My_Play_Sound::PlayClip(world(), attak, transform().position(), 0); }

void Fish2::registerType(engine::Registry& r) {
    r.add<Fish2>("Fish2", "game")
        .field("rb", &Fish2::rb)
        .field("attacking", &Fish2::attacking)
        .field("attackTimer", &Fish2::attackTimer)
        .field("attacked", &Fish2::attacked)
        .field("SpawnSpeed", &Fish2::SpawnSpeed)
        .field("attackTrigger", &Fish2::attackTrigger)
        .field("anim", &Fish2::anim)
        .field("speed", &Fish2::speed)
        .field("attack", &Fish2::attack)
        .field("player", &Fish2::player)
        .field("Enemy", &Fish2::Enemy)
        .field("Distance", &Fish2::Distance)
        .field("isActive", &Fish2::isActive)
        .field("Flip", &Fish2::Flip)
        .field("attackDelay", &Fish2::attackDelay)
        .field("attak", &Fish2::attak)
        .op("AttackAudio", &Fish2::AttackAudio);
}

}  // namespace bramko
