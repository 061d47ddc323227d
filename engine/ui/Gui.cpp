/*
 * Forwards immediate-mode calls to the UI system of the current world, looked up anew on each
 * call, so no system is held here between calls. Without one, drawing does nothing, sizes come
 * back as a default Vec2 and buttons report false. Overloads without a style take theirs from the
 * skin.
 */
#include "engine/ui/Gui.h"

namespace engine::ui::gui {

namespace {
UiSystem* ui() { return UiSystem::of(World::current()); }
}  // namespace

void setMatrix(Vec2 scale, Vec2 translate) {
    if (UiSystem* u = ui()) u->setGuiMatrix(scale, translate);
}
void resetMatrix() { setMatrix({1, 1}, {}); }

GuiSkin& skin() {
    if (UiSystem* u = ui()) return u->skin();
    static thread_local GuiSkin dummy;  // nothing draws without a UI system; callers still get a style
    return dummy;
}

Vec2 screenSize() {
    UiSystem* u = ui();
    return u ? u->screenSize() : Vec2{};
}

void box(const Rect& r, const std::string& text) { box(r, text, skin().box); }
void box(const Rect& r, const std::string& text, const GuiStyle& style) {
    if (UiSystem* u = ui()) u->guiDraw(r, text, style);
}
void label(const Rect& r, const std::string& text) { label(r, text, skin().label); }
void label(const Rect& r, const std::string& text, const GuiStyle& style) {
    if (UiSystem* u = ui()) u->guiDraw(r, text, style);
}
bool button(const Rect& r, const std::string& text) { return button(r, text, skin().button); }
bool button(const Rect& r, const std::string& text, const GuiStyle& style) {
    UiSystem* u = ui();
    if (!u) return false;
    // Drawing and the click test take the same rectangle through the same GUI matrix, so the
    // clickable area matches the background.
    u->guiDraw(r, text, style);
    return u->guiClicked(r);
}

Vec2 calcSize(const GuiStyle& style, const std::string& text) {
    UiSystem* u = ui();
    return u ? u->guiTextSize(text, style) : Vec2{};
}

}  // namespace engine::ui::gui
