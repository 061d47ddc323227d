/*
 * Holds the laser shut from its first frame and then polls the boss's health. Once isDead is set,
 * onFrame repeats stop() and the clean-up of sound and turret cycle, while the barrier search runs
 * a single time. Without a Boss2HP to poll, onFrame does nothing.
 */
#include "game/bosses/Laser2.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/My_Lazer.h"
#include "game/foundation/Names.h"

namespace bramko {

void Laser2::onFirstFrame() {
    turrets = world().findFirst<My_2ndBoss_Turrets>();
    takeOwn(bc, gameObject());
    takeOwn(anim, gameObject());
    // Must come before the lookups below, which read both components from this object; a boss
    // already assigned is kept.
    if (!boss) boss = world().findWithTag(tags::Boss);
    stop();
    if (boss) {
        if (!B2HP) B2HP = boss->getComponent<Boss2HP>();
        if (!B2F) B2F = boss->getComponent<Boss2Fire>();
    }
}

void Laser2::stop() {
    if (bc) bc->setEnabled(false);
    setFlag(anim.get(), "stop", true);
}

void Laser2::onFrame() {
    if (!B2HP || !B2HP->isDead) return;
    stop();
    if (auto* source = gameObject().getComponent<engine::audio::AudioSource>()) world().destroy(source);
    // Destroys the component and not its object, so the turrets it was switching keep their
    // present state.
    if (turrets) world().destroy(turrets.get());
    // The boss's health leaves the barriers shut; with the boss dead the way on must open, once.
    if (barriersOpened_) return;
    barriersOpened_ = true;
    for (My_Lazer* laser : world().findAll<My_Lazer>()) laser->_Lazer_On_Off(false);
}

void Laser2::registerType(engine::Registry& r) {
    r.add<Laser2>("Laser2", "game")
        .field("B2HP", &Laser2::B2HP)
        .field("bc", &Laser2::bc)
        .field("anim", &Laser2::anim)
        .field("boss", &Laser2::boss)
        .field("Distance", &Laser2::Distance)
        .field("player", &Laser2::player)
        .field("laserOn", &Laser2::laserOn)
        .field("B2F", &Laser2::B2F);
}

}  // namespace bramko
