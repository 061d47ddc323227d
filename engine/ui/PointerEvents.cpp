/*
 * Checks the five pointer event lists when the component is created, and registers them as data
 * fields.
 */
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Each name matches the registered field and the one run() passes, so messages point at the right
// list.
void PointerEvents::onCreate() {
    onEnter.check(*this, "onEnter");
    onExit.check(*this, "onExit");
    onDown.check(*this, "onDown");
    onUp.check(*this, "onUp");
    onClick.check(*this, "onClick");
}

void registerPointerEvents(Registry& r) {
    r.add<PointerEvents>("PointerEvents", "ui")
        .field("onEnter", &PointerEvents::onEnter)
        .field("onExit", &PointerEvents::onExit)
        .field("onDown", &PointerEvents::onDown)
        .field("onUp", &PointerEvents::onUp)
        .field("onClick", &PointerEvents::onClick);
}

}  // namespace engine::ui
