#pragma once
// The project's physics section (its keys are described in PhysicsWorld.h), read once with its places
// when the project is read, and again by the physics world that applies it.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Diagnostics.h"

namespace engine::physics {

struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};  ///< metres per second squared
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Units beyond every camera's view within which moving bodies are simulated; 0: everywhere.
    float simulationMargin = 0;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    std::array<std::string, 32> layerNames{};
    int ignoreCastsLayer = 2;  ///< -1: none
    /// Bit b of matrix[a]: layers a and b collide.
    std::array<std::uint32_t, 32> matrix{};

    PhysicsSettings();
    /// The layer called name, or -1.
    int layerIndex(std::string_view name) const;
};

/// Reads the section into out; every problem goes to diag at its place and leaves that setting as it was.
void readPhysicsSection(const data::JsonNode& section, PhysicsSettings& out, data::Diagnostics& diag);

}  // namespace engine::physics
