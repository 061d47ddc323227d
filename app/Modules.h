#pragma once
// The one list of engine and game modules: their types and the subsystems they add to a world.

#include "engine/core/World.h"
#include "engine/data/SceneReader.h"

namespace bramko {

/// Registers every module's component types, in module order.
void registerAllTypes(engine::Registry& registry);

/// Adds every module's subsystems to a world; headless worlds get the null backends.
void installSubsystems(engine::World& world, bool headless);

/// The project.json sections the modules read, each checked once when the project is read.
std::vector<engine::data::ProjectSection> projectSections();

/// Every kind of asset file a run can load, for validate.
std::vector<engine::data::ContentKind> contentKinds();

}  // namespace bramko
