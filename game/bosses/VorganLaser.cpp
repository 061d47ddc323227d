/*
 * Polls the wheel's isAttack each frame and turns it into one "fire" trigger, clearing the flag on
 * the wheel itself so that one signal gives one firing. The beam is not switched here by the frame
 * loop but by _On and _Off, which share one helper.
 */
#include "game/bosses/VorganLaser.h"

#include "engine/core/World.h"
#include "game/bosses/Koleso.h"
#include "game/enemies/EnemySupport.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

void VorganLaser::onFirstFrame() {
    if (!kol && koleso) kol = koleso->getComponent<Koleso>();
    takeOwn(anim, gameObject());
}

void VorganLaser::onFrame() {
    if (!kol || !kol->isAttack) return;
    if (anim) anim->setTrigger("fire");
    // Cleared even when there is no animator, so a signal is used up rather than kept for later.
    kol->isAttack = false;
}

void VorganLaser::ShootAudio() { My_Play_Sound::PlayClip(world(), shoot, transform().position(), 0); }

void VorganLaser::beam(bool on) {
    // Without a child there is no beam to switch and the call does nothing.
    if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(on);
}

void VorganLaser::_On() { beam(true); }

void VorganLaser::_Off() { beam(false); }

void VorganLaser::registerType(engine::Registry& r) {
    r.add<VorganLaser>("VorganLaser", "game")
        .field("kol", &VorganLaser::kol)
        .field("anim", &VorganLaser::anim)
        .field("koleso", &VorganLaser::koleso)
        .field("stopDeley", &VorganLaser::stopDeley)
        .field("shoot", &VorganLaser::shoot)
        .op("ShootAudio", &VorganLaser::ShootAudio)
        .op("_On", &VorganLaser::_On)
        .op("_Off", &VorganLaser::_Off);
}

}  // namespace bramko
