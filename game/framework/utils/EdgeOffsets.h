#pragma once

namespace OrvexEngine::Utils {

/// Whole-number insets of a GUI box, one per edge.
struct EdgeOffsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    constexpr bool operator==(const EdgeOffsets&) const = default;
};

}  // namespace OrvexEngine::Utils
