/*
 * Turns immediate-mode elements into quads: a rectangle goes through the GUI matrix, then
 * background and text take rising order numbers. Click tests map their rectangle through the same
 * matrix, so it must not change between drawing an element and testing it.
 */
#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace engine::ui {

GuiSkin::GuiSkin() {
    box.background = {0.1f, 0.1f, 0.1f, 0.75f};
    box.textColor = {0.9f, 0.9f, 0.9f, 1};
    box.alignment = Anchor::UpperCenter;
    box.paddingLeft = box.paddingRight = box.paddingTop = box.paddingBottom = 6;
    label.wordWrap = true;
    button.background = {0.3f, 0.3f, 0.3f, 0.9f};
    button.textColor = {0.95f, 0.95f, 0.95f, 1};
    button.alignment = Anchor::MiddleCenter;
    button.paddingLeft = button.paddingRight = button.paddingTop = button.paddingBottom = 6;
}

void UiSystem::setGuiMatrix(Vec2 scale, Vec2 translate) {
    guiScale_ = scale;
    guiTranslate_ = translate;
}

Rect UiSystem::guiToScreen(const Rect& r) const {
    return {r.x * guiScale_.x + guiTranslate_.x, r.y * guiScale_.y + guiTranslate_.y, r.width * guiScale_.x,
            r.height * guiScale_.y};
}

Vec2 UiSystem::guiTextSize(const std::string& text, const GuiStyle& s) {
    useContentFonts();
    // Uses the unscaled font size and no wrap width, so the result is in GUI units and ignores the
    // style's wordWrap.
    Vec2 t = fonts_.measure(text, {s.font, std::max(1, s.fontSize), s.alignment, 1});
    return {t.x + s.paddingLeft + s.paddingRight, t.y + s.paddingTop + s.paddingBottom};
}

void UiSystem::guiDraw(const Rect& guiRect, const std::string& text, const GuiStyle& s) {
    Rect r = guiToScreen(guiRect);
    int order = guiOrder_++;
    if (s.background.a > 0) quad(white(), r, {0, 0, 1, 1}, s.background, order);
    float sy = std::fabs(guiScale_.y);
    Rect inner{r.x + s.paddingLeft * guiScale_.x, r.y + s.paddingTop * guiScale_.y,
               r.width - (s.paddingLeft + s.paddingRight) * guiScale_.x,
               r.height - (s.paddingTop + s.paddingBottom) * guiScale_.y};
    // Glyph size follows the vertical scale alone: font size 14 at scale 1.5 gives 21 pixels. The
    // minimum of 1 covers a scale of 0.
    TextStyle st{s.font, std::max(1, int(std::lround(float(s.fontSize) * sy))), s.alignment, 1};
    if (const TextEntry* e = textTexture(text, st, s.wordWrap ? inner.width : 0)) {
        // Free space is shared out by the anchor: at a factor of 0.5, text 40 wide in 100 starts
        // 30 in. Text larger than the inner area makes that space negative and sticks out.
        // Rounding keeps the quad on whole pixels.
        float x = std::round(inner.x + (inner.width - float(e->width)) * anchorX(s.alignment));
        float y = std::round(inner.y + (inner.height - float(e->height)) * anchorYDown(s.alignment));
        quad(e->texture, {x, y, float(e->width), float(e->height)}, {0, 0, 1, 1}, s.textColor, guiOrder_++);
    }
}

bool UiSystem::guiClicked(const Rect& guiRect) const {
    Rect r = guiToScreen(guiRect);
    // Events from other frames are ignored, and both press and release must lie inside, so
    // dragging onto or off the element is no click.
    for (const GuiEvent& e : guiEvents_)
        if (e.frame == world_.time().frameCount && e.phase == PointerEvent::Up && r.contains(e.pos) &&
            r.contains(e.downPos))
            return true;
    return false;
}

}  // namespace engine::ui
