#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle (or its canvas).
// Canvas units, y up: anchors are fractions of the parent's rectangle, the pivot a fraction of this one;
// the anchored position is the pivot's offset from the anchor point and lives in the transform's local
// position, so moving the transform moves the element.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Registry;
}

namespace engine::ui {

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// Size minus the size of the anchor box (with anchors together: the size itself).
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    /// The element's rectangle from the last layout, in its canvas's units (y up, origin lower-left).
    Rect rect() const { return rect_; }
    /// The same in screen pixels (origin top-left), or an empty rectangle before the first layout.
    Rect screenRect() const { return screen_; }

    /// The rectangle this element takes inside parent (canvas units, y up); scale multiplies its size
    /// about the pivot.
    Rect layout(const Rect& parent, Vec2 scale = {1, 1}) const;

    // Written by the UI system's layout pass.
    Rect rect_;
    Rect screen_;
};

void registerUiRect(Registry& r);

}  // namespace engine::ui
