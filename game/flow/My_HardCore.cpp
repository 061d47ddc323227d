#include "game/flow/My_HardCore.h"

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

engine::ui::Toggle* My_HardCore::toggle() const { return gameObject().getComponent<engine::ui::Toggle>(); }

void My_HardCore::onFirstFrame() {
    // Without notifying: showing the stored state must not count as a choice (which would forget
    // the level to continue).
    if (engine::ui::Toggle* t = toggle()) t->setIsOnWithoutNotify(world().store().getInt(prefs_name) != 0);
}

void My_HardCore::_Choose(int i) {
    engine::Store& s = world().store();
    if (i == 1 && prefs_name == keys::Hardcore.name) s.deleteKey(keys::Level.name);
    engine::ui::Toggle* t = toggle();
    s.setInt(prefs_name, t && t->isOn() ? 1 : 0);
}

void My_HardCore::registerType(engine::Registry& r) {
    r.add<My_HardCore>("My_HardCore", "game")
        .field("prefs_name", &My_HardCore::prefs_name)
        .op("_Choose", &My_HardCore::_Choose);
}

}  // namespace bramko
