#pragma once
// The render module's entry points for the program's module list.

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine::render {

/// Camera, SpriteRenderer, ScreenEffect.
void registerTypes(Registry& r);
/// Adds the render subsystem (with the null backend) and the sprite loaders. The window replaces the
/// backend with a GL one once it has a context: world.subsystem<RenderSystem>()->setBackend(...).
void install(World& w, bool headless);

}  // namespace engine::render
