#pragma once
// The immediate-mode GUI, for onGui: each call draws one element this frame, above every canvas.
// GUI coordinates are screen pixels (origin top-left) through the GUI matrix, which is reset to
// identity at the start of each frame's drawing.

#include <string>

#include "engine/ui/UiSystem.h"

namespace engine::ui::gui {

/// GUI point p lands on screen at p * scale + translate.
void setMatrix(Vec2 scale, Vec2 translate = {});
void resetMatrix();
/// The skin's styles (changeable in place); a dummy when no UI system runs.
GuiSkin& skin();
/// Screen size in pixels.
Vec2 screenSize();

void box(const Rect& r, const std::string& text);
void box(const Rect& r, const std::string& text, const GuiStyle& style);
void label(const Rect& r, const std::string& text);
void label(const Rect& r, const std::string& text, const GuiStyle& style);
/// True on the frame a press that began inside r is released inside it.
bool button(const Rect& r, const std::string& text);
bool button(const Rect& r, const std::string& text, const GuiStyle& style);
/// The size a style needs for text (padding included), in GUI units.
Vec2 calcSize(const GuiStyle& style, const std::string& text);

}  // namespace engine::ui::gui
