/*
 * Takes hits and, at death, starts a timed ending: a helicopter drops out of the sky, anything
 * else is destroyed. MakeDamage only starts the sequence and returns, so the death flag and sound
 * come at once and the ending follows later.
 */
#include "game/enemies/HelicopterHP.h"

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

void HelicopterHP::onFirstFrame() { anim = gameObject().getComponent<engine::anim::Animator>(); }

void HelicopterHP::MakeDamage(int damage) {
    if (!loseHitPoints(hp, damage, anim)) return;
    // No guard: every further hit repeats the death, as the wreck keeps taking fire.
    anim->setBool(enemy_anim::Die, true);
    // The flag picks the ending: fall acts after 2 s, vanish after 1 s.
    startSequence(helicopter ? fall() : vanish());
    My_Play_Sound::PlayClip(world(), die, transform().position(), 0);
}

engine::Task HelicopterHP::fall() {
    // The components are looked up after the wait, so the steps below work on what the object has
    // by then.
    co_await engine::wait::seconds(kFallAfter);
    engine::GameObject& self = gameObject();
    if (auto* box = self.getComponent<engine::physics::BoxCollider>()) box->setTrigger(true);
    auto* body = self.getComponent<engine::physics::Body>();
    // A body is added only where none exists, so a repeated fall reuses the one from the first.
    if (!body) body = self.addComponent<engine::physics::Body>();
    body->setType(engine::physics::BodyType::Dynamic);
    // Needed beside the dynamic type, as a body left out of the simulation would not fall.
    body->setSimulated(true);
    body->setAutoMass(true);
    // Through everything on the way down: every box of the wreck and its parts becomes a trigger.
    for (auto* part : self.getComponentsInChildren<engine::physics::BoxCollider>(true))
        if (auto* first = part->gameObject().getComponent<engine::physics::BoxCollider>())
            first->setTrigger(true);
}

engine::Task HelicopterHP::vanish() {
    co_await engine::wait::seconds(kVanishAfter);
    world().destroy(&gameObject());
}

void HelicopterHP::registerType(engine::Registry& r) {
    r.add<HelicopterHP>("HelicopterHP", "game")
        .field("helicopter", &HelicopterHP::helicopter)
        .field("hp", &HelicopterHP::hp)
        .field("enemy", &HelicopterHP::enemy)
        .field("FirePoint", &HelicopterHP::FirePoint)
        .field("die", &HelicopterHP::die)
        .op("MakeDamage", &HelicopterHP::MakeDamage);
}

}  // namespace bramko
