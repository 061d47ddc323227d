#pragma once
// An exit: the hero who walks in goes on to the scene it names.

#include <string>

#include "engine/core/Registry.h"

namespace bramko {

class Tualet : public engine::Behaviour {
public:
    std::string next_scene;
    /// Not used.
    float Distance = 0;
    engine::Ref<engine::Transform> player, tualet;

    void onTriggerBegin(const engine::Contact& c) override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
