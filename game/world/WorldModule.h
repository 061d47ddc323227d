#pragma once
// Component types of the camera and world, level-flow and small enemy folders built with them.

#include "engine/core/Registry.h"

namespace bramko {

/// CameraController, newcam, My_Ground, Platform, AttackPoint, Checkpoint, PauseMenu.
void registerWorldTypes(engine::Registry& r);

}  // namespace bramko
