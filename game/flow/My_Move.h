#pragma once
// A menu text that wobbles between its place and an offset: always, or only while the pointer is
// over it (then it turns black with its outline off, and white again when the pointer leaves).

#include "engine/core/Registry.h"
#include "engine/ui/PointerHandler.h"

namespace bramko {

class My_Move : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    static constexpr float kStepSeconds = 0.2f;  // game seconds between the two positions

    /// Wobble only while hovered.
    bool Dont_play_onStart = false;
    /// The offset, canvas units.
    engine::Vec2 magnitude;
    /// The base anchored position (the font switch of a language may move it).
    float x = 0, y = 0;

    void _Re();
    void _Enter();
    void _Exit();

    void onFirstFrame() override;
    void onPointerEnter(const engine::ui::PointerEvent&) override { _Enter(); }
    void onPointerExit(const engine::ui::PointerEvent&) override { _Exit(); }

    bool atOffset() const { return b; }

    static void registerType(engine::Registry& r);

private:
    bool b = false;
};

}  // namespace bramko
