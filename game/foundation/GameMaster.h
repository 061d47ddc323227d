#pragma once
// The level start marker: its position is where the hero starts when no checkpoint is stored.

#include <string>

#include "engine/core/Registry.h"

namespace bramko {

class GameMaster : public engine::Behaviour {
public:
    // The static `instance` of the original design is never read or written, so it is left out
    // rather than kept as a global.
    /// Position of the last checkpoint taken in this scene; written by checkpoints, not read.
    engine::Vec2 lastCheckPointPos;
    /// Not used by the game.
    std::string scene_name;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
