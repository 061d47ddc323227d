/*
 * Gives scene-flow components shared helpers for the cursor, the stored progress and the loading
 * bar. They keep no state of their own: each works on the world, store or load passed in. The
 * cursor helpers do nothing in a world without a platform.
 */
#include "game/flow/FlowSupport.h"

#include <algorithm>

#include "engine/core/Store.h"
#include "engine/platform/Platform.h"
#include "game/flow/PauseMenu.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko::flow {

namespace {
constexpr float kLoadedProgress = 0.9f;  // what a load reports once ready but not yet switched in
}

void showCursor(engine::World& w) {
    if (auto* p = engine::platform::Platform::of(w)) {
        p->setCursorVisible(true);
        p->setCursorLock(engine::platform::CursorLock::None);
    }
}

void setCursorVisible(engine::World& w, bool visible) {
    if (auto* p = engine::platform::Platform::of(w)) p->setCursorVisible(visible);
}

void recordEntry(engine::World& w, bool wipeFlyObjects) {
    engine::Store& s = w.store();
    s.setString(keys::Level.name, w.activeScene().name);
    // A position saved in another scene would be wrong in this one, so X and Y go on every entry.
    s.deleteKey(keys::X.name);
    s.deleteKey(keys::Y.name);
    if (!wipeFlyObjects) return;
    s.deleteKey(keys::D.name);
    s.deleteKey(keys::O.name);
    s.deleteKey(keys::G.name);
}

// A progress of 0.45 gives 0.5, and 1.0 gives about 1.11, clamped to 1.
float loadBarValue(float progress) { return std::clamp(progress / kLoadedProgress, 0.0f, 1.0f); }

engine::Task followLoad(std::shared_ptr<engine::AsyncLoad> load, engine::Ref<engine::ui::Slider> slider) {
    // A null load finishes at once. Nothing is written after isDone turns true, so the slider
    // keeps its last value.
    while (load && !load->isDone) {
        if (slider) slider->setValue(loadBarValue(load->progress));
        co_await engine::wait::nextFrame();
    }
}

void pauseMenuShowsMouse(engine::World& w) {
    if (PauseMenu* m = w.findFirst<PauseMenu>()) m->_ShowMouse();
}

}  // namespace bramko::flow
