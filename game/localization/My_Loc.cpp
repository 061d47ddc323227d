/*
 * Destroys the dropdown controller's object and the framework host, where present, then starts a
 * coroutine that loads the active scene again after a delay.
 */
#include "game/localization/My_Loc.h"

#include "engine/core/World.h"
#include "game/framework/core/Orvex.h"
#include "game/localization/My_Localization_Dropdown.h"

namespace bramko {

namespace {
constexpr float kReloadDelay = 1;  // game seconds
}

void My_Loc::_Reload() {
    engine::World& w = world();
    if (auto* dropdown = w.findFirst<My_Localization_Dropdown>()) w.destroy(&dropdown->gameObject());
    if (auto* host = w.findFirst<OrvexEngine::Orvex>()) w.destroy(&host->gameObject());
    startSequence(reloadSoon());
}

engine::Task My_Loc::reloadSoon() {
    co_await engine::wait::seconds(kReloadDelay);
    // The name is read after the wait, so the scene active at that moment is the one loaded.
    world().loadScene(world().activeScene().name);
}

void My_Loc::registerType(engine::Registry& r) {
    r.add<My_Loc>("My_Loc", "game").op("_Reload", &My_Loc::_Reload);
}

}  // namespace bramko
