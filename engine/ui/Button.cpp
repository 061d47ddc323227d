/*
 * Checks the click listeners on creation and runs them on a press, by pointer or Press operation,
 * while interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::onCreate() { onClick.check(*this, "onClick"); }

void Button::press() {
    if (isInteractable()) onClick.invoke(this, "onClick");
}

void registerButton(Registry& r) {
    r.add<Button>("Button", "ui", "Selectable")
        .field("onClick", &Button::onClick)
        .op("Press", &Button::press);
}

}  // namespace engine::ui
