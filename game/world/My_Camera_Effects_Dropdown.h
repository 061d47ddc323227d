#pragma once
// Binds the dropdown on its own object to the look controller: the controller reads the choice from
// it, a change applies it, and the dropdown starts on the stored choice.

#include "engine/core/Registry.h"
#include "game/world/My_Camera_Effects.h"

namespace bramko {

class My_Camera_Effects_Dropdown : public engine::Behaviour {
public:
    /// Found on the first frame.
    engine::Ref<My_Camera_Effects> my_Camera_Effects;

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
