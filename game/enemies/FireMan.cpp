/*
 * Runs a fire-throwing chaser: it measures the hero's distance, runs and turns while he is far
 * enough, then hands over to the shared strike cycle. The hero is looked up at creation and once
 * more on the first frame. Nothing in onFrame happens until isActive is set.
 */
#include "game/enemies/FireMan.h"

#include "engine/core/World.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void FireMan::onCreate() {
    takeOwn(rb, gameObject());
    takeHero(player, findHeroObject(world()));
    takeOwn(anim, gameObject());
    // The attack area starts switched off; strikeCycle turns it on for a strike.
    if (attackTrigger) attackTrigger->setEnabled(false);
    // Decided once from the starting speed. A speed of 0 marks a stationary enemy, which the chase
    // code below then never gives kChaseSpeed.
    cant_move = speed <= 0;
}

// A hero placed after the fire-thrower in the scene is not there yet when it is made.
void FireMan::onFirstFrame() {
    if (!player) takeHero(player, findHeroObject(world()));
}

void FireMan::onFrame() {
    if (!isActive) return;
    bool hero = static_cast<bool>(player);
    // Without a hero, Distance keeps its last value.
    if (hero) Distance = planeDistance(transform().position(), player->position());
    bool run = Distance > kRunDistance && !cant_move;
    if (run && rb) runAlongFacing(*rb, transform(), speed);
    setFlag(anim.get(), "run", run);
    if (Distance > kTurnDistance && !cant_move) {
        // Set after this frame's run, so the chase speed first moves the body on the next frame.
        speed = kChaseSpeed;
        if (hero) mirrorTowardHero(transform(), player->position().x, Flip);
    }
    // Comes last so that it uses the distance just measured. The "fire" flag is set at a strike
    // and not cleared by the cycle; the empty name writes no flag.
    strikeCycle(*this, hero, kReach, {.onStrike = "fire", .showAttack = ""}, pause);
}

void FireMan::FireAudio() { My_Play_Sound::PlayClip(world(), fire, transform().position(), 0); }

void FireMan::registerType(engine::Registry& r) {
    r.add<FireMan>("FireMan", "game")
        .field("rb", &FireMan::rb)
        .field("attacking", &FireMan::attacking)
        .field("attackTimer", &FireMan::attackTimer)
        .field("attacked", &FireMan::attacked)
        .field("SpawnSpeed", &FireMan::SpawnSpeed)
        .field("attackTrigger", &FireMan::attackTrigger)
        .field("anim", &FireMan::anim)
        .field("speed", &FireMan::speed)
        .field("attack", &FireMan::attack)
        .field("player", &FireMan::player)
        .field("Enemy", &FireMan::Enemy)
        .field("Distance", &FireMan::Distance)
        .field("isActive", &FireMan::isActive)
        .field("Flip", &FireMan::Flip)
        .field("attackDelay", &FireMan::attackDelay)
        .field("fire", &FireMan::fire)
        .field("cant_move", &FireMan::cant_move)
        .op("FireAudio", &FireMan::FireAudio);
}

}  // namespace bramko
