/*
 * Flies a missile and ends it. The hero's position is read once on the first frame, and onFrame
 * steers only horizontal missiles by it. Trigger and solid contacts both pass through touched(),
 * which filters them and calls _Destroy for the blast.
 */
#include "game/bosses/My_Enemy_Zip_Rocket.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/bosses/ZipSupport.h"
#include "game/foundation/Names.h"

namespace bramko {

void My_Enemy_Zip_Rocket::onFirstFrame() {
    rb = gameObject().getComponent<engine::physics::Body>();
    anim = gameObject().getComponent<engine::anim::Animator>();
    player = world().findFirst<Skarn>();
    // A copy, not a link: the missile does not follow a hero who moves afterwards.
    if (player) pos = player->transform().position().xy();
}

void My_Enemy_Zip_Rocket::onFrame() {
    if (!hor) return;
    // Heads straight for a point, so it slants until it gets there. From (10, 6) with the hero's
    // height at -3, the way is 40 left and 9 down, 41 units or about 4.1 s.
    transform().setPosition(
        stepToward(transform().position(), {kTargetX, pos.y}, kSpeed * world().time().frameTime));
}

void My_Enemy_Zip_Rocket::touched(const engine::Contact& c) {
    if (!c.other || c.other->compareTag(tags::Enemy) || c.other->compareTag(tags::Bullet)) return;
    _Destroy();
}

void My_Enemy_Zip_Rocket::onTriggerBegin(const engine::Contact& c) { touched(c); }
void My_Enemy_Zip_Rocket::onCollisionBegin(const engine::Contact& c) { touched(c); }

void My_Enemy_Zip_Rocket::_Destroy() {
    engine::World& w = world();
    // Box and body go while the object stays for the blast, so a falling missile no longer falls.
    if (auto* box = gameObject().getComponent<engine::physics::BoxCollider>()) w.destroy(box);
    if (anim) anim->setEnabled(true);
    if (auto* body = gameObject().getComponent<engine::physics::Body>()) w.destroy(body);
    if (auto* source = gameObject().getComponent<engine::audio::AudioSource>()) source->play();
    w.destroy(&gameObject(), kBlastSeconds);
}

// Leaving the view removes the missile at once, with no blast or sound.
void My_Enemy_Zip_Rocket::onBecameInvisible() { world().destroy(&gameObject()); }

void My_Enemy_Zip_Rocket::registerType(engine::Registry& r) {
    r.add<My_Enemy_Zip_Rocket>("My_Enemy_Zip_Rocket", "game")
        .field("hor", &My_Enemy_Zip_Rocket::hor)
        .field("rb", &My_Enemy_Zip_Rocket::rb)
        .field("player", &My_Enemy_Zip_Rocket::player)
        .field("pos", &My_Enemy_Zip_Rocket::pos)
        .field("anim", &My_Enemy_Zip_Rocket::anim)
        .op("_Destroy", &My_Enemy_Zip_Rocket::_Destroy);
}

}  // namespace bramko
