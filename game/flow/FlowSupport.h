#pragma once
// What the level-entry, menu and exit components share: the cursor, the entry bookkeeping in the
// store, and a loading bar that follows an asynchronous scene load.

#include <memory>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"

namespace bramko::flow {

/// Cursor visible and free (as the pause menu's _ShowMouse does).
void showCursor(engine::World& w);
/// Cursor visibility alone, the lock left as it is.
void setCursorVisible(engine::World& w, bool visible);

/// An entry scene records itself under "Level" and wipes the stored checkpoint; a loader also wipes
/// the flying level's "D", "O" and "G".
void recordEntry(engine::World& w, bool wipeFlyObjects);

/// The slider value for a load's progress: progress / 0.9 clamped to 0..1 (0.9 is "loaded, not yet
/// switched in").
float loadBarValue(float progress);
/// Follows load once per frame until it is done, putting loadBarValue on slider (when set).
engine::Task followLoad(std::shared_ptr<engine::AsyncLoad> load, engine::Ref<engine::ui::Slider> slider);

/// The first pause menu in the scene shows the cursor, when there is one.
void pauseMenuShowsMouse(engine::World& w);

}  // namespace bramko::flow
