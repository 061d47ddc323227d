#include "engine/ui/HoldButton.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine::ui {

void HoldButton::onCreate() {
    onPress.check(*this, "onPress");
    onRelease.check(*this, "onRelease");
    whileHeld.check(*this, "whileHeld");
}

void HoldButton::changed(bool wasHeld) {
    bool now = held();
    if (now && !wasHeld)
        onPress.invoke(this, "onPress");
    else if (!now && wasHeld)
        onRelease.invoke(this, "onRelease");
}

void HoldButton::onPointerDown(const PointerEvent& e) {
    if (!enabledInHierarchy()) return;
    bool was = held();
    if (std::find(pointers_.begin(), pointers_.end(), e.id) == pointers_.end()) pointers_.push_back(e.id);
    changed(was);
}

void HoldButton::onPointerUp(const PointerEvent& e) {
    bool was = held();
    std::erase(pointers_, e.id);
    changed(was);
}

// The UI system drives the buttons that are switched on from the keys, once a frame.
void HoldButton::onEnable() {
    if (UiSystem* ui = UiSystem::of(&world())) ui->addHoldButton(*this);
}

// A control switched off while held lets go, so nothing stays pressed behind a hidden panel.
void HoldButton::onDisable() {
    if (UiSystem* ui = UiSystem::of(&world())) ui->removeHoldButton(*this);
    bool was = held();
    pointers_.clear();
    keyHeld_ = false;
    changed(was);
}

void HoldButton::update(bool anyKeyHeld) {
    bool was = held();
    keyHeld_ = anyKeyHeld;
    Ref<HoldButton> self(this);  // a press may destroy this very button at once
    changed(was);
    if (self && held() && enabledInHierarchy()) whileHeld.invoke(this, "whileHeld");
}

void registerHoldButton(Registry& r) {
    r.add<HoldButton>("HoldButton", "ui")
        .field("onPress", &HoldButton::onPress)
        .field("onRelease", &HoldButton::onRelease)
        .field("whileHeld", &HoldButton::whileHeld)
        .field("keys", &HoldButton::keys);
}

}  // namespace engine::ui
