#pragma once
// Keeps the many objects of the flying level switched off until the player comes near them, and
// destroys those left far behind on the left.

#include <vector>

#include "engine/core/Registry.h"

namespace bramko {

class My_Fly_Optimization : public engine::Behaviour {
public:
    /// Seconds between the passes.
    static constexpr float kInterval = 2;
    /// Objects nearer the player than this (units) are on.
    static constexpr float kNear = 70;
    /// Objects whose local x is below this are destroyed.
    static constexpr float kFarLeft = -20;

    engine::Ref<engine::Transform> player;
    /// The objects managed, in authored order.
    std::vector<engine::Ref<engine::GameObject>> gos;

    void _Find();

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
