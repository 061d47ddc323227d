#pragma once
// An exit into a scene with menus: the hero who walks in gets the pointer back (for the next scene's
// buttons) and goes on to the scene it names.

#include <string>

#include "engine/core/Registry.h"

namespace bramko {

class Deregabel : public engine::Behaviour {
public:
    std::string scene_name;
    /// Not used.
    engine::Ref<engine::Transform> player, tualet;

    void onTriggerBegin(const engine::Contact& c) override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
