/*
 * Fires a flyer's weapons, each with its sound, as soon as they are ready. The weapons are
 * gathered once on creation, and onFrame asks each of them every frame while the component is
 * enabled.
 */
#include "game/enemies/FlyEnemyFire.h"

#include "engine/core/World.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

void FlyEnemyFire::onCreate() {
    weapon.clear();
    for (WeaponScript* w : gameObject().getComponentsInChildren<WeaponScript>(true)) weapon.emplace_back(w);
    FEF = this;
}

void FlyEnemyFire::onBecameVisible() {
    // Leaving the view disables the component, so it has to be enabled again here. isActive only
    // holds fire before the first sighting, as leaving does not clear it.
    setEnabled(true);
    isActive = true;
}

void FlyEnemyFire::onFrame() {
    if (!isActive) return;
    for (const engine::Ref<WeaponScript>& w : weapon) {
        if (!w || !w->CanAttack()) continue;
        w->Attack(true);
        // Played per weapon: three ready in one frame start three clips.
        FireAudio();
    }
}

void FlyEnemyFire::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void FlyEnemyFire::FireAudio() { My_Play_Sound::PlayClip(world(), fire, transform().position(), 0); }

void FlyEnemyFire::registerType(engine::Registry& r) {
    r.add<FlyEnemyFire>("FlyEnemyFire", "game")
        .field("weapon", &FlyEnemyFire::weapon)
        .field("fire", &FlyEnemyFire::fire)
        .field("die", &FlyEnemyFire::die)
        .field("FEF", &FlyEnemyFire::FEF)
        .field("isActive", &FlyEnemyFire::isActive)
        .op("DieAudio", &FlyEnemyFire::DieAudio)
        .op("FireAudio", &FlyEnemyFire::FireAudio);
}

}  // namespace bramko
