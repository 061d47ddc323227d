/*
 * Once the dog has been seen, each frame measures the hero, runs and turns toward him if he is
 * far, advances the strike cycle and then applies the patrol bounds. The step after the frame sets
 * the facing from dirX, and the next frame's run starts from that facing. Distance links the
 * steps, so it must be updated before them.
 */
#include "game/enemies/Dog.h"

#include "engine/core/World.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void Dog::onCreate() {
    takeOwn(rb, gameObject());
    // Overrides any direction set in the scene data, so a dog starts out facing -x on its patrol.
    dirX = -1;
    localScale = transform().localScale();
    takeHero(player, findHeroOnFoot(world()));
    takeOwn(anim, gameObject());
    if (attackTrigger) attackTrigger->setEnabled(false);
}

// A hero placed after the dog in the scene is not there yet when the dog is made.
void Dog::onFirstFrame() {
    if (!player) takeHero(player, findHeroOnFoot(world()));
}

void Dog::onFrame() {
    if (!isActive) return;
    bool hero = static_cast<bool>(player);
    // Without a hero, Distance keeps its last value; it defaults to 0, which counts as near, so
    // such a dog does not run.
    if (hero) Distance = planeDistance(transform().position(), player->position());
    bool far = Distance > kRunDistance;
    if (far && rb) runAlongFacing(*rb, transform(), speed);
    setFlag(anim.get(), "run", far);
    if (far) {
        // Set after the run step, so the first running frame uses the scene's speed and the
        // following ones use 5.
        speed = kChaseSpeed;
        if (hero) mirrorTowardHero(transform(), player->position().x, Flip);
    }
    strikeCycle(*this, hero, kReach, {.onStrike = "", .showAttack = "attack"}, pause);
    // With the default limit of 3, a hero at 2.8 units still makes the dog run (over 2.5), but the
    // bounds no longer turn it.
    if (Distance >= limit) turnAtPatrolBounds(transform().position().x, left, right, dirX);
}

// Writing the stored scale back undoes the frame's mirror step: the dog shows its patrol direction.
void Dog::onAfterFrame() { faceWalkingDirection(transform(), dirX, facingRight, localScale); }

void Dog::AttackAudio() { My_Play_Sound::PlayClip(world(), attak, transform().position(), 0); }

void Dog::registerType(engine::Registry& r) {
    r.add<Dog>("Dog", "game")
        .field("rb", &Dog::rb)
        .field("attacking", &Dog::attacking)
        .field("attackTimer", &Dog::attackTimer)
        .field("attacked", &Dog::attacked)
        .field("SpawnSpeed", &Dog::SpawnSpeed)
        .field("attackTrigger", &Dog::attackTrigger)
        .field("anim", &Dog::anim)
        .field("speed", &Dog::speed)
        .field("dirX", &Dog::dirX)
        .field("moveSpeed", &Dog::moveSpeed)
        .field("facingRight", &Dog::facingRight)
        .field("localScale", &Dog::localScale)
        .field("left", &Dog::left)
        .field("right", &Dog::right)
        .field("attack", &Dog::attack)
        .field("player", &Dog::player)
        .field("Enemy", &Dog::Enemy)
        .field("Distance", &Dog::Distance)
        .field("isActive", &Dog::isActive)
        .field("Flip", &Dog::Flip)
        .field("attackDelay", &Dog::attackDelay)
        .field("attak", &Dog::attak)
        .field("limit", &Dog::limit)
        .op("AttackAudio", &Dog::AttackAudio);
}

}  // namespace bramko
