/*
 * Registers component types from three folders by handing one registry to each class's own
 * registerType, so field names stay beside their class; a type not listed here is not registered
 * by this call.
 */
#include "game/world/WorldModule.h"

#include "game/enemies/AttackPoint.h"
#include "game/flow/Checkpoint.h"
#include "game/flow/PauseMenu.h"
#include "game/world/CameraController.h"
#include "game/world/My_Ground.h"
#include "game/world/Platform.h"
#include "game/world/newcam.h"

namespace bramko {

void registerWorldTypes(engine::Registry& r) {
    // world
    CameraController::registerType(r);
    newcam::registerType(r);
    My_Ground::registerType(r);
    Platform::registerType(r);
    // enemies
    AttackPoint::registerType(r);
    // flow
    Checkpoint::registerType(r);
    PauseMenu::registerType(r);
}

}  // namespace bramko
