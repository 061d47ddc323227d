#include "engine/ui/HorizontalLayout.h"

namespace engine::ui {

std::vector<Rect> HorizontalLayout::place(const Rect& area, const std::vector<Vec2>& sizes) const {
    float inner = area.width - paddingLeft - paddingRight;
    float innerH = area.height - paddingTop - paddingBottom;
    float total = 0;
    for (size_t i = 0; i < sizes.size(); ++i) total += sizes[i].x + (i ? spacing : 0);
    float x = area.x + paddingLeft + (inner - total) * anchorX(childAlignment);
    float top = area.y + area.height - paddingTop;  // y up: the top edge is the larger y
    std::vector<Rect> out;
    out.reserve(sizes.size());
    for (Vec2 s : sizes) {
        float y = top - s.y - (innerH - s.y) * anchorYDown(childAlignment);
        out.push_back({x, y, s.x, s.y});
        x += s.x + spacing;
    }
    return out;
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
