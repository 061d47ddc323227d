#pragma once
// An on-screen stick for thumbs: a finger pressed on it and dragged sets two input axes as a gamepad
// stick would, by how far from its centre the finger is (its half width is full deflection); lifting
// the finger lets go. Its first child, the knob, follows the finger inside the ring.

#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/PointerHandler.h"

namespace bramko {

class TouchStick : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// Deflections below this fraction of full count as none.
    float deadZone = 0.15f;

    void onPointerDown(const engine::ui::PointerEvent& e) override;
    void onPointerDrag(const engine::ui::PointerEvent& e) override;
    void onPointerUp(const engine::ui::PointerEvent& e) override;
    void onDisable() override;

    /// The deflection set last, each axis -1..1 (y up).
    engine::Vec2 deflection() const { return deflection_; }

    static void registerType(engine::Registry& r);

private:
    void follow(engine::Vec2 screenPos);
    void set(engine::Vec2 d);

    int finger_ = -2;  // no pointer holds it
    engine::Vec2 deflection_;
};

}  // namespace bramko
