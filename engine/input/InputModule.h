#pragma once
// The input module. Its bindings are the "input" section of content/project.json (InputSettings.h).
//
// The window hands every input SDL event to handleSdlEvent(world, event); a headless run feeds the
// timeline through makeDeviceSink<TimelineEvent>(world). Clicks on UI objects by path go to the
// handler the UI module gives Input::setClickHandler.

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine::input {

/// The module has no component types; kept so every module is wired the same way.
void registerTypes(Registry& r);
/// Adds the Input subsystem with the project's bindings (errors in them are reported and skipped).
/// Windowed, it also starts SDL's game controller support so pads can be plugged in at any time.
void install(World& w, bool headless);

}  // namespace engine::input
