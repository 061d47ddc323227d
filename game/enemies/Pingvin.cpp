/*
 * Faces the penguin toward the hero and, while it is in view, runs it until the distance from
 * Enemy falls below kReach, which starts its death. The body and animator are taken on creation,
 * and the hero is looked up then and, if still missing, once more on the first frame. Without a
 * hero onFrame does nothing.
 */
#include "game/enemies/Pingvin.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void Pingvin::onCreate() {
    takeOwn(rb, gameObject());
    takeOwn(anim, gameObject());
    takeHero(player, findHeroOnFoot(world()));
}

// A hero placed after the penguin in the scene is not there yet when it is made.
void Pingvin::onFirstFrame() {
    if (!player) takeHero(player, findHeroOnFoot(world()));
}

void Pingvin::onFrame() {
    if (!player) return;
    // Stands before the isActive test, so the penguin faces the hero off screen too.
    mirrorTowardHero(transform(), player->position().x, Flip);
    if (!isActive || !Enemy) return;
    Distance = planeDistance(Enemy->position(), player->position());
    // At exactly 5 units it neither runs nor dies, because both comparisons are strict.
    bool far = Distance > kReach;
    if (far && rb) runAlongFacing(*rb, transform(), speed);
    setFlag(anim.get(), "run", far);
    // The removal is delayed, so onFrame still runs in the meantime. The death flag keeps the
    // removal from being requested again on each of those frames.
    if (Distance < kReach && !death) {
        setFlag(anim.get(), "die", true);
        death = true;
        world().destroy(&gameObject(), kRemoveDelay);
    }
}

void Pingvin::FireAudio() { My_Play_Sound::PlayClip(world(), fire, transform().position(), 0); }

void Pingvin::registerType(engine::Registry& r) {
    r.add<Pingvin>("Pingvin", "game")
        .field("rb", &Pingvin::rb)
        .field("anim", &Pingvin::anim)
        .field("speed", &Pingvin::speed)
        .field("player", &Pingvin::player)
        .field("Enemy", &Pingvin::Enemy)
        .field("Distance", &Pingvin::Distance)
        .field("isActive", &Pingvin::isActive)
        .field("Flip", &Pingvin::Flip)
        .field("fire", &Pingvin::fire)
        .field("death", &Pingvin::death)
        .op("FireAudio", &Pingvin::FireAudio);
}

}  // namespace bramko
