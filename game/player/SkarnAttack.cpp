/*
 * Runs a head-butt from the Z key: a start enables the damage area and sets the timer, and
 * countDown closes both. Only attacking blocks a new start, so holding Z begins the next attack on
 * the frame after one ends.
 */
#include "game/player/SkarnAttack.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace bramko {

namespace {
constexpr float kAttackSpeed = 20;  // units/s while Z goes down
constexpr float kWalkSpeed = 10;    // units/s otherwise
}  // namespace

void SkarnAttack::onCreate() {
    rb = gameObject().getComponent<engine::physics::Body>();
    anim = gameObject().getComponent<engine::anim::Animator>();
    // The area starts closed; the scene must have set attackTrigger.
    attackTrigger->setEnabled(false);
}

void SkarnAttack::countDown() {
    if (!attacking) return;
    // Closing takes one call more than running out. At 0.125 s a frame, 0.3 falls to 0.175 and
    // 0.05, then to -0.075, and the fourth call closes, so "attack" is still true in that frame
    // while "jumpAttack" is false.
    if (attackTimer > 0) {
        attackTimer -= world().time().deltaTime;
    } else {
        attacking = false;
        attackTrigger->setEnabled(false);
    }
}

void SkarnAttack::onFrame() {
    auto* in = engine::input::Input::of(world());
    bool z = in && in->keyDown("Z");
    moveSpeed = z ? kAttackSpeed : kWalkSpeed;
    if (z && !attacking) {
        attacking = true;
        attackTimer = attacked;
        attackTrigger->setEnabled(true);
    }
    // Counted down twice a frame, so an attack lasts about half of `attacked`.
    countDown();
    anim->setBool("attack", attacking);
    countDown();
    anim->setBool("jumpAttack", attacking);
}

void SkarnAttack::registerType(engine::Registry& r) {
    r.add<SkarnAttack>("SkarnAttack", "game")
        .field("SpawnSpeed", &SkarnAttack::SpawnSpeed)
        .field("attackTrigger", &SkarnAttack::attackTrigger);
}

}  // namespace bramko
