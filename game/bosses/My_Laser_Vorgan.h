#pragma once
// A trigger that loads scene_name the first time the hero touches it, and never again.

#include <string>

#include "engine/core/Registry.h"

namespace bramko {

class My_Laser_Vorgan : public engine::Behaviour {
public:
    std::string scene_name;
    engine::Ref<engine::GameObject> vorgan;  // not read
    /// Set by the first touch.
    bool start_play = false;

    void onTriggerBegin(const engine::Contact& c) override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
