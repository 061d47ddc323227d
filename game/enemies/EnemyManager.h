#pragma once
// The smallest health: each TakeDamage costs one point; at none left the enemy is replaced by its
// death effect.

#include "engine/core/Registry.h"

namespace bramko {

class EnemyManager : public engine::Behaviour {
public:
    int health = 0;
    int currentHealth = 0;  // not read
    /// Made where the enemy was when it dies; may be missing.
    engine::Ref<engine::GameObject> deathEffect;

    /// One point off; dies at 0 or below.
    void TakeDamage();
    /// Makes the death effect at the enemy's place and removes the enemy.
    void Die();

    void onFirstFrame() override { currentHealth = health; }

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
