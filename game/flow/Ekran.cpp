/*
 * Draws a button at a fixed design position whatever the window size, by scaling the GUI matrix
 * around it.
 */
#include "game/flow/Ekran.h"

#include "engine/ui/Gui.h"

namespace bramko {

void Ekran::onGui() {
    namespace gui = engine::ui::gui;
    engine::Vec2 px = gui::screenSize();
    // Each axis scales on its own: at 1920 x 1080 the factors are 1.2 and about 1.03, so the
    // 40-unit button is 48 pixels wide and about 41 high.
    gui::setMatrix({px.x / kDesign.x, px.y / kDesign.y});
    gui::button({kButtonX, Position, kButtonSize, kButtonSize}, "40");  // a click does nothing
    gui::resetMatrix();
}

void Ekran::registerType(engine::Registry& r) {
    r.add<Ekran>("Ekran", "game").field("screen", &Ekran::screen).field("Position", &Ekran::Position);
}

}  // namespace bramko
