#pragma once
// Named buttons and axes, read from the "input" section of content/project.json:
//   "input": {
//     "buttons": {"Jump": {"keys": ["Space"], "mouse": [], "gamepad": ["PadA"]}, ...},
//     "axes": {"Horizontal": {"negative": {"keys": ["LeftArrow", "A"], "gamepad": ["PadLeft"]},
//                             "positive": {"keys": ["RightArrow", "D"], "gamepad": ["PadRight"]},
//                             "sticks": ["LeftX"], "sensitivity": 3, "gravity": 3,
//                             "deadZone": 0.19, "snap": true}, ...}}
// A stick written "-LeftY" counts the other way. Sensitivity and gravity are units per second that the
// smoothed value moves toward a pressed key and back to 0 (0: no smoothing); snap jumps to 0 when the
// opposite key is pressed. Mouse buttons are numbers 0..4.

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/data/Diagnostics.h"

namespace engine::input {

struct Sources {
    std::vector<int> keys;   ///< key indices (Controls.h)
    std::vector<int> mouse;  ///< mouse button numbers
    std::vector<int> pad;    ///< gamepad button indices
};

struct ButtonDef {
    std::string name;
    Sources sources;
};

struct StickDef {
    int axis = 0;
    bool invert = false;
};

struct AxisDef {
    std::string name;
    Sources negative, positive;
    std::vector<StickDef> sticks;
    float sensitivity = 3;
    float gravity = 3;
    float deadZone = 0.19f;
    bool snap = true;
};

struct InputSettings {
    std::vector<ButtonDef> buttons;
    std::vector<AxisDef> axes;

    /// The bindings the game expects when the project names none.
    static InputSettings defaults();
    /// Reads the section. Every bad entry is reported in diag at its place and skipped; the rest is kept.
    static InputSettings parse(const data::JsonNode& section, data::Diagnostics& diag);
    /// The section defaults() reads from, for writing into a project file.
    static Json defaultsJson();

    const ButtonDef* button(std::string_view name) const;
    const AxisDef* axis(std::string_view name) const;
    std::vector<std::string> buttonNames() const;
    std::vector<std::string> axisNames() const;
};

}  // namespace engine::input
