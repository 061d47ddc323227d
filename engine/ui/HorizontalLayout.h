#pragma once
// Places the active children of its object side by side, left to right, each at its own size
// (sizeDelta), inside the padding, aligned as childAlignment says.

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class HorizontalLayout : public Component {
public:
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Anchor childAlignment = Anchor::UpperLeft;

    /// The rectangles of children of the given sizes inside area (canvas units, y up).
    std::vector<Rect> place(const Rect& area, const std::vector<Vec2>& sizes) const;
    /// The same into out (as long as sizes).
    void place(const Rect& area, std::span<const Vec2> sizes, std::span<Rect> out) const;
};

void registerHorizontalLayout(Registry& r);

}  // namespace engine::ui
