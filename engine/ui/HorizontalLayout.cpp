/*
 * Computes the rectangles of a row of children from an area and their sizes. The row's total width
 * is summed first, because alignment needs the space left over; then a cursor walks left to right.
 * Sizes are kept as given, so too wide a row overflows.
 */
#include "engine/ui/HorizontalLayout.h"

namespace engine::ui {

std::vector<Rect> HorizontalLayout::place(const Rect& area, const std::vector<Vec2>& sizes) const {
    std::vector<Rect> out(sizes.size());
    place(area, sizes, out);
    return out;
}

void HorizontalLayout::place(const Rect& area, std::span<const Vec2> sizes, std::span<Rect> out) const {
    float inner = area.width - paddingLeft - paddingRight;
    float innerH = area.height - paddingTop - paddingBottom;
    float total = 0;
    for (size_t i = 0; i < sizes.size(); ++i) total += sizes[i].x + (i ? spacing : 0);
    // Widths 30 and 50 with spacing 10 total 90; in an inner width of 200 at a factor of 0.5 the
    // children start at 55 and 95.
    float x = area.x + paddingLeft + (inner - total) * anchorX(childAlignment);
    float top = area.y + area.height - paddingTop;  // y up: the top edge is the larger y
    for (size_t i = 0; i < sizes.size() && i < out.size(); ++i) {
        Vec2 s = sizes[i];
        // A rectangle's y is its lower edge, hence the child's own height comes off too.
        float y = top - s.y - (innerH - s.y) * anchorYDown(childAlignment);
        out[i] = {x, y, s.x, s.y};
        x += s.x + spacing;
    }
}

void registerHorizontalLayout(Registry& r) {
    r.add<HorizontalLayout>("HorizontalLayout", "ui")
        .field("spacing", &HorizontalLayout::spacing)
        .field("paddingLeft", &HorizontalLayout::paddingLeft)
        .field("paddingRight", &HorizontalLayout::paddingRight)
        .field("paddingTop", &HorizontalLayout::paddingTop)
        .field("paddingBottom", &HorizontalLayout::paddingBottom)
        .field("childAlignment", &HorizontalLayout::childAlignment);
}

}  // namespace engine::ui
