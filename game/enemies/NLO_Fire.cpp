/*
 * Sets the firing trigger at intervals of game time and keeps the saucer turned toward the hero.
 * The trigger only starts the animation, which then calls _On, _Off and FireAudio at its own
 * moments. The view callbacks maintain isActive, and that flag holds back the sound alone, not the
 * firing.
 */
#include "game/enemies/NLO_Fire.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void NLO_Fire::onFirstFrame() {
    // The beam starts off, whatever state the child was saved in, until the animation calls _On.
    beam(false);
    takeHero(player, findHeroController(world()));
    isActive = false;
    takeOwn(rb, gameObject());
    takeOwn(anim, gameObject());
}

void NLO_Fire::onFrame() {
    const double now = world().time().time;
    if (now > nextFire) {
        // Counted from this frame and not from the missed due time, so a long frame delays later
        // shots instead of bunching them: a trigger at 10.1 s with fireRate 4 sets 14.1. As
        // nextFire starts at 0, the first trigger comes almost at once.
        nextFire = float(now + fireRate);
        if (anim) anim->setTrigger("fire");
    }
    if (player) mirrorTowardHero(transform(), player->position().x, Flip);
}

void NLO_Fire::beam(bool on) {
    if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(on);
}

void NLO_Fire::_On() { beam(true); }

void NLO_Fire::_Off() { beam(false); }

void NLO_Fire::FireAudio() {
    if (isActive) My_Play_Sound::PlayClip(world(), fire, transform().position(), 0);
}

void NLO_Fire::registerType(engine::Registry& r) {
    r.add<NLO_Fire>("NLO_Fire", "game")
        .field("rb", &NLO_Fire::rb)
        .field("anim", &NLO_Fire::anim)
        .field("speed", &NLO_Fire::speed)
        .field("player", &NLO_Fire::player)
        .field("isActive", &NLO_Fire::isActive)
        .field("Flip", &NLO_Fire::Flip)
        .field("fire", &NLO_Fire::fire)
        .field("fireRate", &NLO_Fire::fireRate)
        .field("nextFire", &NLO_Fire::nextFire)
        .op("_On", &NLO_Fire::_On)
        .op("_Off", &NLO_Fire::_Off)
        .op("FireAudio", &NLO_Fire::FireAudio);
}

}  // namespace bramko
