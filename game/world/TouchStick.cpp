/*
 * Turns one finger's position into two virtual input axes and a place for the knob. A press claims
 * the stick by storing the pointer's id, and drags and lifts count only for that id. Moving,
 * lifting and disabling all end in set(), which keeps the deflection, the axes and the knob in
 * step.
 */
#include "game/world/TouchStick.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"

namespace bramko {

namespace {
// Must equal the initial value of finger_ in the header, or a fresh stick would look held and
// ignore its first press.
constexpr int kNoFinger = -2;
}  // namespace

void TouchStick::onPointerDown(const engine::ui::PointerEvent& e) {
    if (finger_ != kNoFinger) return;  // the thumb already on it keeps it
    finger_ = e.id;
    follow(e.screenPos);
}

void TouchStick::onPointerDrag(const engine::ui::PointerEvent& e) {
    if (e.id == finger_) follow(e.screenPos);
}

void TouchStick::onPointerUp(const engine::ui::PointerEvent& e) {
    if (e.id != finger_) return;
    finger_ = kNoFinger;
    set({0, 0});
}

// Centres the axes when the stick is switched off in mid-press; otherwise they would keep the last
// deflection.
void TouchStick::onDisable() {
    if (finger_ == kNoFinger) return;
    finger_ = kNoFinger;
    set({0, 0});
}

void TouchStick::follow(engine::Vec2 screenPos) {
    auto* rect = gameObject().getComponent<engine::ui::UiRect>();
    if (!rect) return;
    engine::Rect r = rect->screenRect();
    // Both directions are divided by half the width, so full deflection is a circle even in a rect
    // that is not square.
    float half = r.width / 2;
    if (half <= 0) return;
    // Screen y grows downward; the stick's up is up.
    engine::Vec2 d{(screenPos.x - (r.x + half)) / half, ((r.y + r.height / 2) - screenPos.y) / half};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Scaling keeps the direction: (3, 4) becomes (0.6, 0.8). The dead zone cuts without
    // rescaling, so at 0.15 the output jumps from 0 to 0.15.
    if (len > 1) d = {d.x / len, d.y / len};
    if (len < deadZone) d = {0, 0};
    set(d);
}

void TouchStick::set(engine::Vec2 d) {
    deflection_ = d;
    if (auto* in = engine::input::Input::of(world())) {
        in->setVirtualAxis(horizontalAxis, d.x);
        in->setVirtualAxis(verticalAxis, d.y);
    }
    auto* rect = gameObject().getComponent<engine::ui::UiRect>();
    const auto& children = transform().children();
    if (!rect || children.empty()) return;
    if (auto* knob = children.front()->gameObject().getComponent<engine::ui::UiRect>())
        knob->setAnchoredPosition({d.x * rect->sizeDelta.x / 2, d.y * rect->sizeDelta.y / 2});
}

void TouchStick::registerType(engine::Registry& r) {
    r.add<TouchStick>("TouchStick", "game")
        .field("horizontalAxis", &TouchStick::horizontalAxis)
        .field("verticalAxis", &TouchStick::verticalAxis)
        .field("deadZone", &TouchStick::deadZone);
}

}  // namespace bramko
