#pragma once
// An on/off switch: a click flips it; its listeners hear the new state whenever it changes.

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    /// The check mark: switched on while the toggle is on.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Runs the listeners when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onCreate() override;
    void onPointerClick(const PointerEvent&) override;

private:
    void showState();
    bool isOn_ = true;
};

void registerToggle(Registry& r);

}  // namespace engine::ui
