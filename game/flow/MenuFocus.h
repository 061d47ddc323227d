#pragma once
// Keyboard and gamepad focus for a menu panel: the arrows, W/S, the pad's cross or its stick move a
// visible focus over the panel's controls, Enter or the pad's A presses the focused one, and left and
// right change a focused slider or dropdown. Moving the mouse or touching lets the focus go, so the
// pointer and the keys never fight. With several panels shown, the one shown last has the focus.

#include "engine/core/Registry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace bramko {

class MenuFocus : public engine::Behaviour {
public:
    static constexpr float kStickPress = 0.5f;  // stick travel (0..1) that counts as one step
    static constexpr float kSliderStep = 0.1f;  // share of a slider's range per step

    /// The control focused first; null: the first one in the panel.
    engine::Ref<engine::GameObject> first;
    /// Run when "Cancel" goes down while this panel has the focus (closing a sub-panel).
    engine::ui::UiEvent<> onCancel;

    /// The focused control, or null while the pointer is in charge.
    engine::ui::Selectable* focused() const { return focused_.get(); }
    bool engaged() const { return bool(focused_); }
    /// The panel's controls that can take the focus, in the panel's order.
    std::vector<engine::ui::Selectable*> controls() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

    /// No panel was shown after this one.
    bool hasTheFocus() const;

private:
    void focus(engine::ui::Selectable* s);
    void step(int by);
    void change(int by);
    void submit();
    std::int64_t shownAt_ = 0;
    engine::Ref<engine::ui::Selectable> focused_;
    engine::Vec2 lastMouse_{-1e9f, -1e9f};
    float lastH_ = 0, lastV_ = 0;
};

/// The panel with the focus in w, engaged, or null: for the pad cursor, which leaves "Submit" to it.
MenuFocus* engagedMenuFocus(engine::World& w);

}  // namespace bramko
