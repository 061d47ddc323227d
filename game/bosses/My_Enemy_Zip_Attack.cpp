/*
 * Steers the boss by a target point: the timed calls only write x and y or launch missiles, and
 * onFrame moves the boss toward that target each frame. The health component decides the phase,
 * which is asked anew at every call.
 */
#include "game/bosses/My_Enemy_Zip_Attack.h"

#include "engine/core/World.h"
#include "game/bosses/ZipSupport.h"
#include "game/foundation/Names.h"

namespace bramko {

void My_Enemy_Zip_Attack::onFirstFrame() {
    player = world().findFirst<Skarn>();
    hp_script = gameObject().getComponent<My_Enemy_Zip_Hp>();
    // The repeated calls name their methods by the same strings that registerType gives the ops,
    // so a renaming has to cover both.
    scheduleRepeating("_Up_Down", 0, kUpDownInterval);
    scheduleRepeating("_Attack", kAttackDelay, kAttackInterval);
}

void My_Enemy_Zip_Attack::_Attack() {
    bool second = secondPhase();
    const engine::Ref<engine::GameObject>& point = second ? vectical_point : horizontal_point;
    std::string_view missile = second ? resources::ZipMissileVertical : resources::ZipMissileHorizontal;
    engine::Vec3 at = point ? point->transform().position() : transform().position();
    createFromResource(*this, missile, at, engine::Quat::identity());
}

void My_Enemy_Zip_Attack::_Up_Down() {
    // Checked only at each 6 s call, so the climb may start up to 6 s after the health drops below
    // half. A true answer also means hp_script is set, which the next lines rely on.
    if (secondPhase()) {
        y = kHighHeight;
        if (hp_script->turret) hp_script->turret->setActive(true);
        // Each call adds one more patrol repetition to those already running.
        scheduleRepeating("_Left_Right", 0, kLeftRightInterval);
        return;
    }
    float own = transform().position().y;
    // Flips the target by the present height: above -3 it goes down, otherwise up to 6. The 9
    // units between take 3 s at kSpeed, well within the 6 s interval.
    if (own > kLowHeight) y = kLowHeight;
    if (own <= kLowHeight) y = kHighHeight;
}

void My_Enemy_Zip_Attack::_Left_Right() {
    float own = transform().position().x;
    if (own > kLeftX) x = kLeftX;
    // Overrides the line above between -14 and -5: at x = 3 the target is -14, at x = -10 it is
    // 15.
    if (own <= kTurnX) x = kRightX;
}

void My_Enemy_Zip_Attack::onFrame() {
    // Keeps the target x on the boss, so first-phase movement is purely vertical.
    if (!secondPhase()) x = transform().position().x;
    transform().setPosition(stepToward(transform().position(), {x, y}, kSpeed * world().time().frameTime));
}

void My_Enemy_Zip_Attack::registerType(engine::Registry& r) {
    r.add<My_Enemy_Zip_Attack>("My_Enemy_Zip_Attack", "game")
        .field("horizontal_point", &My_Enemy_Zip_Attack::horizontal_point)
        .field("vectical_point", &My_Enemy_Zip_Attack::vectical_point)
        .field("hp_script", &My_Enemy_Zip_Attack::hp_script)
        .field("y", &My_Enemy_Zip_Attack::y)
        .field("x", &My_Enemy_Zip_Attack::x)
        .field("player", &My_Enemy_Zip_Attack::player)
        .op("_Up_Down", &My_Enemy_Zip_Attack::_Up_Down)
        .op("_Attack", &My_Enemy_Zip_Attack::_Attack)
        .op("_Left_Right", &My_Enemy_Zip_Attack::_Left_Right);
}

}  // namespace bramko
