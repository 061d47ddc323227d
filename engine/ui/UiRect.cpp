/*
 * Computes an element's rectangle from its parent's, using anchors, pivot, size and the
 * transform's local position.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine::ui {

Vec2 UiRect::anchoredPosition() const { return transform().localPosition().xy(); }

void UiRect::setAnchoredPosition(Vec2 p) {
    // Depth is carried over, since only x and y belong to the anchored position.
    Vec3 l = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, l.z});
}

Rect UiRect::layout(const Rect& parent, Vec2 scale) const {
    // In a parent of {0, 0, 800, 600}, centred anchors and pivot, sizeDelta 100x40 and position
    // (10, 0) put the pivot at (410, 300) and give {360, 280, 100, 40}.
    Vec2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vec2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vec2 size = hi - lo + sizeDelta;
    Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    pivotAt += anchoredPosition();
    // Scaled after the pivot point is fixed, so that point stays put: scale 2 turns that example
    // into {310, 260, 200, 80}.
    size = {size.x * scale.x, size.y * scale.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

void registerUiRect(Registry& r) {
    r.add<UiRect>("UiRect", "ui")
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("sizeDelta", &UiRect::sizeDelta)
        .property("anchoredPosition", &UiRect::anchoredPosition, &UiRect::setAnchoredPosition);
}

}  // namespace engine::ui
