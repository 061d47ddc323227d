#pragma once
// Touches: their phases and what a frame knows of each finger on the screen.

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* touchPhaseName(TouchPhase p);
std::optional<TouchPhase> touchPhaseFromName(std::string_view name);

struct Touch {
    /// Small number, unique among current touches; reused after a touch ends.
    int id = 0;
    Vec2 position;
    /// Movement since the last frame, in pixels.
    Vec2 deltaPosition;
    Vec2 startPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine::input
