#pragma once
// The settings a player expects beyond the stored keys the menus already share: full screen, key and
// pad bindings, the on-screen controls' size and opacity. All are kept in the store and put back at
// start, with the resolution, the quality level and the volume.

#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace bramko::settings {

/// int, 1 = full screen.
inline constexpr std::string_view FullScreenKey = "Fullscreen";
/// float, on-screen control size as a share of the authored size (kSmallest..kLargest).
inline constexpr std::string_view ControlsSizeKey = "Controls_Size";
/// float, on-screen control opacity 0..1, times the opacity the level gave them.
inline constexpr std::string_view ControlsOpacityKey = "Controls_Opacity";
/// string "Bind_<action>_key" / "Bind_<action>_pad": the first key or pad button of an action.
std::string bindKey(std::string_view action, bool pad);

inline constexpr float kSmallestControls = 0.6f, kLargestControls = 1.6f;
inline constexpr float kDefaultControlsOpacity = 1.0f;  // the look the level was drawn with
inline constexpr float kDefaultVolume = 0.5f;

/// The actions a player can rebind: named buttons, and axis directions written "Horizontal-".
inline constexpr std::string_view kActions[] = {"Horizontal-", "Horizontal+", "Jump", "Fire1"};

/// The stored volume, or the default.
float storedVolume(engine::World& w);
float controlsSize(engine::World& w);
float controlsOpacity(engine::World& w);

/// Makes `name` (a key, or a pad button when pad) the first of action's bindings, replacing the first
/// one; false (nothing changed) for an unknown action or name.
bool bindAction(engine::World& w, std::string_view action, std::string_view name, bool pad);
/// The first key or pad button of action, or "" when it has none.
std::string boundName(engine::World& w, std::string_view action, bool pad);

/// Puts back what the store holds: quality level (2 when none), resolution, full screen, bindings.
/// The volume is each menu's own (they own its slider).
void applyStored(engine::World& w);

}  // namespace bramko::settings
