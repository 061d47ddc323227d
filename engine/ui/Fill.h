#pragma once
// The part of an image that a fill amount shows, as axis-aligned quads (radial fills are approximated
// by a grid of cells no bigger than about two pixels).

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine::ui {

struct FillQuad {
    Rect screen;  ///< pixels, origin top-left
    Rect uv;      ///< the matching part of uv
};

/// screen: the image's rectangle in pixels (origin top-left); uv: its texture rectangle (v down).
std::vector<FillQuad> fillQuads(const Rect& screen, const Rect& uv, FillMethod method, int origin,
                                float amount, bool clockwise);
/// The same into out (cleared first), which keeps its capacity from call to call.
void fillQuads(const Rect& screen, const Rect& uv, FillMethod method, int origin, float amount,
               bool clockwise, std::vector<FillQuad>& out);

}  // namespace engine::ui
