#pragma once
// The names of keys, mouse buttons, gamepad buttons and sticks, as data and code write them.
//   Keys: "A".."Z", "Digit0".."Digit9", "Space", "Return", "Escape", "Backspace", "Tab", "LeftArrow",
//         "RightArrow", "UpArrow", "DownArrow", "LeftShift", "RightShift", "LeftControl",
//         "RightControl", "LeftAlt", "RightAlt", "F1".."F12", "Keypad0".."Keypad9", ... (see kKeyNames).
//   Gamepad buttons: "PadA", "PadB", "PadX", "PadY", "PadLeftShoulder", "PadRightShoulder", "PadBack",
//         "PadStart", "PadLeftStick", "PadRightStick", "PadGuide", "PadUp", "PadDown", "PadLeft",
//         "PadRight"; the first ten are also numbered "Pad0".."Pad9" in that order.
//   Sticks: "LeftX", "LeftY", "RightX", "RightY" (-1..1, y up), "LeftTrigger", "RightTrigger" (0..1).
// Names are matched without regard to case.

#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

/// Index into the key table, or -1.
int keyIndex(std::string_view name);
const std::string& keyName(int index);
int keyCount();
std::vector<std::string> keyNames();
/// The key for an SDL key code (SDL_Keycode), or -1 for one we do not name.
int keyFromSdl(int sdlKeycode);

/// Gamepad button index 0..kPadButtons-1, or -1.
inline constexpr int kPadButtons = 15;
int padButtonIndex(std::string_view name);
const std::string& padButtonName(int index);
std::vector<std::string> padButtonNames();
/// Our index for an SDL game controller button, or -1.
int padButtonFromSdl(int sdlButton);

inline constexpr int kPadAxes = 6;
int padAxisIndex(std::string_view name);
const std::string& padAxisName(int index);
std::vector<std::string> padAxisNames();
/// Our index for an SDL game controller axis, or -1.
int padAxisFromSdl(int sdlAxis);

/// Mouse buttons are numbered: 0 left (also the first touch), 1 right, 2 middle, 3 and 4 extra.
inline constexpr int kMouseButtons = 5;

bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace engine::input
