/*
 * Keeps a single message on screen: the MakeText overloads all end in one that fills the shared
 * instance and schedules its hide, and onGui draws the box on each GUI pass while show is set. The
 * static calls find the instance themselves and do nothing, or return a default, when there is
 * none. Unless Style was called first, onGui builds the look from the GUI skin on its first draw.
 */
#include "game/framework/ui/Toast.h"

#include "engine/ui/Gui.h"
#include "game/framework/core/Orvex.h"

namespace OrvexEngine {

void Toast::MakeText(const std::string& text) { MakeText(text, LENGHT_SHORT, Position::BottomCenter); }

void Toast::MakeText(const std::string& text, float duration) {
    MakeText(text, duration, Position::BottomCenter);
}

void Toast::MakeText(const std::string& text, Position position) { MakeText(text, LENGHT_SHORT, position); }

void Toast::MakeText(const std::string& text, float duration, Position position) {
    Toast* t = Instance();
    if (!t) return;
    t->text = text;
    t->_Position = position;
    t->show = true;
    // The hide looks the instance up again when it fires and does not check whose message is
    // showing: a 3-second message followed 2 seconds later by a 5-second one ends the second after
    // 1 second.
    Orvex::After(duration, [] {
        if (Toast* self = Instance()) {
            self->show = false;
            self->text.clear();
        }
    });
}

void Toast::Dispose() {
    if (Toast* t = _instance.get()) t->show = false;
}

bool Toast::IsShowing() {
    Toast* t = Instance();
    return t && t->show;
}

const engine::ui::GuiStyle& Toast::Style() {
    static const engine::ui::GuiStyle none;
    Toast* t = Instance();
    return t ? t->style : none;
}

void Toast::Style(const engine::ui::GuiStyle& style) {
    if (Toast* t = Instance()) {
        t->style = style;
        t->styleSet = true;
    }
}

engine::Vec2 Toast::Place(Position p, int W, int H, float w, float h) {
    const float right = float(W) - w, bottom = float(H) - h;
    // Halves the screen in whole pixels: a box 100 wide on a screen 801 wide gets 400 - 50 = 350.
    const float centerX = float(W / 2) - w * 0.5f, centerY = float(H / 2) - h * 0.5f;
    switch (p) {
        case Position::TopLeft: return {0, 0};
        case Position::TopRight: return {right, 0};
        case Position::TopCenter: return {centerX, 0};
        case Position::BottomLeft: return {0, bottom};
        case Position::BottomRight: return {right, bottom};
        case Position::BottomCenter: return {centerX, bottom};
        case Position::Center: return {centerX, centerY};
        case Position::CenterLeft: return {0, centerY};
        case Position::CenterRight: return {right, centerY};
    }
    return {0, 0};
}

void Toast::onCreate() {
    show = false;
    text.clear();
    Orvex::onSceneChanged.Add(&Toast::Dispose);
}

void Toast::onGui() {
    if (!show) return;
    if (!styleSet) {
        style = engine::ui::gui::skin().box;
        style.fontSize = kFontSize;
        style.alignment = engine::ui::Anchor::MiddleCenter;
        style.paddingLeft = style.paddingRight = style.paddingTop = style.paddingBottom = kBorder;
        style.textColor = engine::Color::white();
        styleSet = true;
    }
    const engine::Vec2 size = engine::ui::gui::calcSize(style, text);
    const engine::Vec2 screen = engine::ui::gui::screenSize();
    // Place supplies the final x and y from the width and height set here. The extra kLift in the
    // height raises a bottom box: text of 100 by 30 on an 800 by 600 screen lands at y 600 - 35 =
    // 565.
    position = {0, -kLift, size.x, size.y + kLift};
    const engine::Vec2 at = Place(_Position, int(screen.x), int(screen.y), position.width, position.height);
    position.x = at.x;
    position.y = at.y;
    engine::ui::gui::box(position, text, style);
}

void Toast::registerType(engine::Registry& r) {
    r.add<Toast>("Toast", "framework")
        .field("_Position", &Toast::_Position)
        .field("position", &Toast::position)
        .field("text", &Toast::text)
        .field("show", &Toast::show);
}

}  // namespace OrvexEngine
