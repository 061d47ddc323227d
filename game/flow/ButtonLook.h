#pragma once
// How a menu control shows its state: its image is tinted while the pointer is over it, while it
// has the keyboard or pad focus, and while it is pressed. A wobbling label (My_Move) under it wobbles
// while the control is hovered or focused: the label itself takes no pointer hits, so that the
// press goes to the control.

#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

namespace bramko {

class ButtonLook : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    enum class State { Normal, Hover, Focus, Pressed };

    /// Multiplied into the image's own colour per state.
    engine::Color hoverColor{1.0f, 0.95f, 0.7f, 1};
    engine::Color focusColor{1.0f, 0.85f, 0.35f, 1};
    engine::Color pressedColor{0.7f, 0.6f, 0.4f, 1};

    State state() const;
    /// Given by the menu's focus.
    void setFocused(bool on);
    bool focused() const { return focused_; }
    /// Shown pressed for a moment, as a key press on the focused control is.
    void flashPressed();

    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;
    void onPointerEnter(const engine::ui::PointerEvent&) override;
    void onPointerExit(const engine::ui::PointerEvent&) override;
    void onPointerDown(const engine::ui::PointerEvent&) override { hold_ = true; }
    void onPointerUp(const engine::ui::PointerEvent&) override { hold_ = false; }

    static void registerType(engine::Registry& r);

private:
    void show();
    void wobble(bool on);
    engine::Ref<engine::ui::Image> image_;
    engine::Color base_ = engine::Color::white();
    bool hovered_ = false, hold_ = false, focused_ = false;
    int flashFrames_ = 0;
};

}  // namespace bramko
