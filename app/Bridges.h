#pragma once
// The wiring between engine modules that know nothing of each other: the input module's mouse,
// touches, keys and pads reach the UI; the input timeline reaches the input module and the UI.

#include "app/Timeline.h"
#include "engine/core/World.h"

namespace bramko {

/// Adds the subsystem that turns this frame's mouse and touches into UI pointer events, and lets the
/// UI's hold buttons and timeline clicks use the input module. Call after installing both modules.
void connectInputToUi(engine::World& world);

/// Lets the UI draw through the renderer's overlay and show sprites. Call after installing both.
void connectUiToRender(engine::World& world);

/// Lets physics rest the moving bodies far from every camera's view (the project's simulation margin).
/// Call after installing both.
void connectCamerasToPhysics(engine::World& world);

/// Routes the timeline's device events (keys, buttons, axes, mouse, touches, clicks) into the world,
/// and lets the timeline check them with the input module's rules when it loads. Call before loading.
void connectTimeline(engine::World& world, Timeline& timeline);

}  // namespace bramko
