/*
 * Wears an enemy down by one point per hit and, at none left, swaps it for its optional death
 * effect. Die can also be called directly, whatever health remains.
 */
#include "game/enemies/EnemyManager.h"

#include "engine/core/World.h"

namespace bramko {

void EnemyManager::TakeDamage() {
    health -= 1;
    if (health <= 0) Die();
}

void EnemyManager::Die() {
    // The effect comes first, while the enemy's transform still supplies its place.
    if (deathEffect) world().instantiate(*deathEffect, transform().position(), transform().rotation());
    world().destroy(&gameObject());
}

void EnemyManager::registerType(engine::Registry& r) {
    r.add<EnemyManager>("EnemyManager", "game")
        .field("health", &EnemyManager::health)
        .field("currentHealth", &EnemyManager::currentHealth)
        .field("deathEffect", &EnemyManager::deathEffect)
        .op("TakeDamage", &EnemyManager::TakeDamage)
        .op("Die", &EnemyManager::Die);
}

}  // namespace bramko
