/*
 * Spawns copies of a shot prefab, spaced by a timer that onFrame runs down and Attack winds up
 * again. Attack may be called every frame, since calls during the cooldown return at once.
 */
#include "game/enemies/WeaponScript.h"

#include "engine/core/World.h"
#include "game/enemies/FlyEnemy.h"
#include "game/enemies/ShotScript.h"

namespace bramko {

void WeaponScript::onFrame() {
    if (isActive && shootCooldown > 0) shootCooldown -= world().time().frameTime;
}

void WeaponScript::Attack(bool isEnemy) {
    if (!CanAttack()) return;
    // Wound up before the prefab check, so a weapon without a prefab waits too. At 0.25 with
    // frames of 0.1 s it goes 0.15, 0.05, -0.05 and is ready on the third frame.
    shootCooldown = shootingRate;
    if (!shotPrefab) return;
    engine::GameObject& shot =
        world().instantiate(*shotPrefab, transform().position(), shotPrefab->transform().rotation());
    if (auto* s = shot.getComponent<ShotScript>()) s->isEnemyShot = isEnemy;
    if (auto* f = shot.getComponent<FlyEnemy>()) {
        engine::Vec3 right = transform().right();
        f->direction = {right.x, right.y};
    }
}

void WeaponScript::registerType(engine::Registry& r) {
    r.add<WeaponScript>("WeaponScript", "game")
        .field("shotPrefab", &WeaponScript::shotPrefab)
        .field("shootingRate", &WeaponScript::shootingRate)
        .op("Attack", &WeaponScript::Attack);
}

}  // namespace bramko
