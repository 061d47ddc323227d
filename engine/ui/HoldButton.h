#pragma once
// An on-screen control held down by fingers, the mouse, keys, gamepad buttons or axis directions:
// onPress runs when the first of them presses it, onRelease when the last lets go, whileHeld once a
// frame in between. Each pointer is tracked on its own, so several fingers can hold several buttons.
//   {"type": "HoldButton", "keys": ["LeftArrow", "A", "Horizontal-"],
//    "onPress": [{"target": {"ref": "Hero", "component": "Skarn"}, "op": "_Move", "arg": -1}],
//    "onRelease": [{"target": {"ref": "Hero", "component": "Skarn"}, "op": "_Move", "arg": 0}]}

#include <string>
#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class HoldButton : public Behaviour, public PointerHandler {
public:
    UiEvent<> onPress, onRelease, whileHeld;
    /// Names asked of the UI system's held query: keys, gamepad buttons, axis directions ("Horizontal+").
    std::vector<std::string> keys;

    bool held() const { return !pointers_.empty() || keyHeld_; }
    int pointersHolding() const { return int(pointers_.size()); }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    /// Called by the UI system once a frame: the state of the keys, then whileHeld.
    void update(bool anyKeyHeld);

private:
    void changed(bool wasHeld);
    std::vector<int> pointers_;
    bool keyHeld_ = false;
};

void registerHoldButton(Registry& r);

}  // namespace engine::ui
