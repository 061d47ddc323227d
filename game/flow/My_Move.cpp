/*
 * Shifts a UI rect between two positions by flipping b on each repeat of _Re. The repeat starts on
 * the first frame or from _Enter, and _Exit cancels it; both of these also change the text colour
 * and the outline.
 */
#include "game/flow/My_Move.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace bramko {

void My_Move::onFirstFrame() {
    // Read before the schedule starts, since _Re builds both positions from x and y; values set
    // through the registered fields are overwritten when a rect exists.
    if (auto* r = gameObject().getComponent<engine::ui::UiRect>()) {
        engine::Vec2 p = r->anchoredPosition();
        x = p.x;
        y = p.y;
    }
    if (!Dont_play_onStart) scheduleRepeating("_Re", 0, kStepSeconds);
}

void My_Move::_Re() {
    // b starts false, so the first step leaves the base: x 10 with magnitude.x 5 goes to 15, then
    // back to 10.
    if (auto* r = gameObject().getComponent<engine::ui::UiRect>())
        r->setAnchoredPosition(b ? engine::Vec2{x, y} : engine::Vec2{x + magnitude.x, y + magnitude.y});
    b = !b;
}

void My_Move::_Enter() {
    scheduleRepeating("_Re", 0, kStepSeconds);
    if (auto* t = gameObject().getComponent<engine::ui::Text>()) t->color = {0, 0, 0, 1};
    if (auto* o = gameObject().getComponent<engine::ui::Outline>()) o->setEnabled(false);
}

void My_Move::_Exit() {
    cancelScheduled();
    if (auto* t = gameObject().getComponent<engine::ui::Text>()) t->color = {1, 1, 1, 1};
    if (auto* o = gameObject().getComponent<engine::ui::Outline>()) o->setEnabled(true);
}

void My_Move::registerType(engine::Registry& r) {
    r.add<My_Move>("My_Move", "game")
        .field("Dont_play_onStart", &My_Move::Dont_play_onStart)
        .field("magnitude", &My_Move::magnitude)
        .field("x", &My_Move::x)
        .field("y", &My_Move::y)
        .op("_Re", &My_Move::_Re)
        .op("_Enter", &My_Move::_Enter)
        .op("_Exit", &My_Move::_Exit);
}

}  // namespace bramko
