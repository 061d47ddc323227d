/*
 * Moves the dog by writing its position directly instead of setting a velocity, then runs the
 * strike cycle and turns it toward the hero. Nothing moves until the dog has been seen. The facing
 * follows the hero and not the walk, so the dog can pace backwards.
 */
#include "game/enemies/DogMove.h"

#include "engine/core/World.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

void DogMove::onCreate() {
    takeOwn(rb, gameObject());
    takeOwn(anim, gameObject());
    if (attackTrigger) attackTrigger->setEnabled(false);
}

void DogMove::onFrame() {
    if (!isActive) return;
    // Both references are needed to measure; if either is missing, Distance keeps its last value
    // and the strike cycle is told there is no hero.
    bool hero = player && Enemy;
    if (hero) Distance = planeDistance(Enemy->position(), player->position());
    engine::Vec3 at = transform().position();
    // Between the bounds the direction is kept. With right at 4, a dog at 4.02 turns and walks
    // toward -x until it is below left.
    if (at.x > right) moveRight = false;
    if (at.x < left) moveRight = true;
    // Scaled by frame time to keep the pace independent of frame rate: 3 units/s over 0.02 s is a
    // step of 0.06.
    float step = moveSpeed * world().time().frameTime;
    // The z coordinate is forced to 0 on every active frame, whatever depth the scene gave.
    transform().setPosition({at.x + (moveRight ? step : -step), at.y, 0});
    strikeCycle(*this, hero, kReach, {.onStrike = "", .showAttack = "attack"}, pause);
    if (player) mirrorTowardHero(transform(), player->position().x, Flip);
}

void DogMove::AttackAudio() { My_Play_Sound::PlayClip(world(), attak, transform().position(), 0); }

void DogMove::registerType(engine::Registry& r) {
    r.add<DogMove>("DogMove", "game")
        .field("anim", &DogMove::anim)
        .field("dirX", &DogMove::dirX)
        .field("moveSpeed", &DogMove::moveSpeed)
        .field("moveRight", &DogMove::moveRight)
        .field("right", &DogMove::right)
        .field("left", &DogMove::left)
        .field("rb", &DogMove::rb)
        .field("attacking", &DogMove::attacking)
        .field("attackTimer", &DogMove::attackTimer)
        .field("attacked", &DogMove::attacked)
        .field("SpawnSpeed", &DogMove::SpawnSpeed)
        .field("attackTrigger", &DogMove::attackTrigger)
        .field("speed", &DogMove::speed)
        .field("attack", &DogMove::attack)
        .field("player", &DogMove::player)
        .field("Enemy", &DogMove::Enemy)
        .field("Distance", &DogMove::Distance)
        .field("isActive", &DogMove::isActive)
        .field("Flip", &DogMove::Flip)
        .field("attackDelay", &DogMove::attackDelay)
        .field("attak", &DogMove::attak)
        .op("AttackAudio", &DogMove::AttackAudio);
}

}  // namespace bramko
