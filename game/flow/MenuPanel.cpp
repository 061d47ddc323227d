/*
 * Switches the object holding this component on and off, so the component belongs on the panel's
 * own root.
 */
#include "game/flow/MenuPanel.h"

#include "engine/core/GameObject.h"

namespace bramko {

void MenuPanel::Open() { gameObject().setActive(true); }

void MenuPanel::Close() { gameObject().setActive(false); }

void MenuPanel::registerType(engine::Registry& r) {
    r.add<MenuPanel>("MenuPanel", "game").op("Open", &MenuPanel::Open).op("Close", &MenuPanel::Close);
}

}  // namespace bramko
