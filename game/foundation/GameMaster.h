#pragma once
// The level start marker: its position is where the hero starts when no checkpoint is stored.

#include <string>

#include "engine/core/Registry.h"

namespace bramko {

class GameMaster : public engine::Behaviour {
public:
    // No static instance: nothing reads one, and the start is found by type.
    /// Position of the last checkpoint taken in this scene; written by checkpoints, not read.
    engine::Vec2 lastCheckPointPos;
    /// Not used by the game.
    std::string scene_name;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
