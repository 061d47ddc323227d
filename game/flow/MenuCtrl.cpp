/*
 * Turns the menu buttons' calls into scene loads or a quit, keeping no state between them.
 */
#include "game/flow/MenuCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

void MenuCtrl::Continue() {
    engine::Store& s = world().store();
    // Without the key the button does nothing; My_HardCore::_Choose(1) deletes it when bound to
    // the hardcore key.
    if (s.hasKey(keys::Level.name)) world().loadScene(s.getString(keys::Level.name));
}

void MenuCtrl::LoadScene(std::string sceneName) { world().loadScene(sceneName); }

void MenuCtrl::Exit() {
    engine::log::info("QUIT!");
    // The platform gets the request when there is one; the world is asked only in its absence.
    if (auto* p = engine::platform::Platform::of(world()))
        p->quit();
    else
        world().quit();
}

void MenuCtrl::registerType(engine::Registry& r) {
    r.add<MenuCtrl>("MenuCtrl", "game")
        .field("gm", &MenuCtrl::gm)
        .op("Continue", &MenuCtrl::Continue)
        .op("LoadScene", &MenuCtrl::LoadScene)
        .op("Exit", &MenuCtrl::Exit);
}

}  // namespace bramko
