/*
 * Flips a stored state on click, shows it by enabling the check mark, and tells the listeners.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::onCreate() {
    onValueChanged.check(*this, "onValueChanged");
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

// Setting the current state again is silent. The mark is updated before the listeners run, so they
// see a consistent toggle.
void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    showState();
    onValueChanged.invoke(this, "onValueChanged", on);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable()) setIsOn(!isOn_);
}

// Data sets isOn silently, while the SetIsOn operation notifies.
void registerToggle(Registry& r) {
    r.add<Toggle>("Toggle", "ui", "Selectable")
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("graphic", &Toggle::graphic)
        .property("isOn", &Toggle::isOn, &Toggle::setIsOnWithoutNotify)
        .op("SetIsOn", &Toggle::setIsOn);
}

}  // namespace engine::ui
