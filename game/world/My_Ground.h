#pragma once
// A safety floor that catches up with the hero when he gets far from it or falls fast.

#include "engine/core/Registry.h"
#include "game/player/Skarn.h"

namespace bramko {

class My_Ground : public engine::Behaviour {
public:
    /// The hero's controller, found on the first frame.
    engine::Ref<Skarn> player;

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
