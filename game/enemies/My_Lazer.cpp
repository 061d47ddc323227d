/*
 * Turns a barrier on and off by enabling or disabling its box collider and animator together, with
 * a sound request at each switch. The first frame puts both parts off silently, remembers the
 * sprite shown then, and goes through the normal switch only when on_start is set.
 */
#include "game/enemies/My_Lazer.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

void My_Lazer::onFirstFrame() {
    setParts(false);
    // Read before on_start can enable the animator, so the remembered picture is the resting one
    // and not a frame of the animation.
    if (auto* sprite = gameObject().getComponent<engine::render::SpriteRenderer>()) idle = sprite->sprite();
    if (on_start) _Lazer_On_Off(true);
}

void My_Lazer::setParts(bool on) {
    if (auto* box = gameObject().getComponent<engine::physics::BoxCollider>()) box->setEnabled(on);
    if (auto* anim = gameObject().getComponent<engine::anim::Animator>()) anim->setEnabled(on);
}

void My_Lazer::_Lazer_On_Off(bool b) {
    setParts(b);
    My_Play_Sound::PlayClip(world(), laser_sound, transform().position(), 0);
    if (b) return;
    // Comes after setParts has disabled the animator, which could otherwise draw over the idle
    // picture again.
    if (auto* sprite = gameObject().getComponent<engine::render::SpriteRenderer>()) sprite->setSprite(idle);
}

void My_Lazer::registerType(engine::Registry& r) {
    r.add<My_Lazer>("My_Lazer", "game")
        .field("on_start", &My_Lazer::on_start)
        .field("laser_sound", &My_Lazer::laser_sound)
        .op("_Lazer_On_Off", &My_Lazer::_Lazer_On_Off);
}

}  // namespace bramko
