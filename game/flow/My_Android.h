#pragma once
// Adds the level's second part once the hero is far enough in, and again if that copy is ever lost.

#include "engine/core/Registry.h"

namespace bramko {

class My_Android : public engine::Behaviour {
public:
    static constexpr float kTriggerX = 17;  // world x the hero must reach
    /// Where the part is placed (world units).
    static constexpr engine::Vec3 kPartAt{263.4446f, 26.54842f, -1.8125f};

    void onFirstFrame() override;
    void onFrame() override;

    engine::GameObject* part() const { return part1.get(); }

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::GameObject> part1;
    engine::Ref<engine::Transform> player;
};

}  // namespace bramko
