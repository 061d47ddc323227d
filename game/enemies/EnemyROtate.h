#pragma once
// Turns an object to face the hero.

#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class EnemyROtate : public engine::Behaviour {
public:
    engine::Ref<engine::physics::Body> rb;  // not read
    /// The first object tagged "Player", taken on the first frame.
    engine::Ref<engine::GameObject> Player;
    bool isVisible = false;  // not read
    /// Turned toward a hero on its left.
    bool Flip = false;

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override { isVisible = true; }

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
