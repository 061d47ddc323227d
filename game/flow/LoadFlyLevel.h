#pragma once
// The way into the flying level at the end of a level: the hero walks in and the scene changes with
// the store untouched, so the checkpoint and the level to continue carry over.

#include <string>

#include "engine/core/Registry.h"

namespace bramko {

class LoadFlyLevel : public engine::Behaviour {
public:
    /// Not read.
    float Distance = 0;
    std::string scene_name;
    /// Not read.
    engine::Ref<engine::Transform> player, plane;

    void onTriggerBegin(const engine::Contact& c) override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
