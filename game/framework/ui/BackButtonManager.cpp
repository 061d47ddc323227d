/*
 * Counts back presses and runs the installed action on each press made in the scene that set it.
 * The count goes up before the action runs, so the ready actions read it through GetClickCount to
 * tell the first press from the second. One manager serves: a later one passes its settings to it
 * through TakeOver. Counting windows follow one another on game time, and the count returns to
 * zero when one ends.
 */
#include "game/framework/ui/BackButtonManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Gui.h"
#include "game/framework/core/Orvex.h"
#include "game/framework/ui/Toast.h"

namespace OrvexEngine {

namespace {

float GameTime(engine::World& w) { return float(w.time().time); }

void QuitApplication(engine::World& w) {
    if (auto* p = engine::platform::Platform::of(w))
        p->quit();
    else
        w.quit();
}

}  // namespace

void BackButtonManager::Action(std::function<void()> a) {
    action = std::move(a);
    // onFrame compares this name with the active scene, so an action must be set while its own
    // scene is active.
    mActionScene = world().activeScene().name;
}

int BackButtonManager::GetClickCount() {
    BackButtonManager* m = Instance();
    return m ? m->backClickCount : 0;
}

void BackButtonManager::SetAction(std::function<void()> a) {
    if (BackButtonManager* m = Instance()) m->Action(std::move(a));
}

void BackButtonManager::SetActionExit(const std::string& message) {
    BackButtonManager* m = Instance();
    if (!m) return;
    m->Install(BackAction::Exit, {}, message);
    m->StartWindow();
}

void BackButtonManager::SetActionLoadLevel(const std::string& level, const std::string& message) {
    if (BackButtonManager* m = Instance()) m->Install(BackAction::LoadLevel, level, message);
}

void BackButtonManager::Install(BackAction what, const std::string& scene, const std::string& hint) {
    // The actions hold a reference that becomes null with the manager, and check it before they
    // use the manager.
    engine::Ref<BackButtonManager> self = this;
    switch (what) {
        // An empty function clears the former action, and onFrame tests for that before calling.
        case BackAction::None: Action({}); break;
        case BackAction::Exit:
            Action([self] {
                if (!self) return;
                // The first press arrives with a count of 1 and shows the hint; the second arrives
                // with 2 and quits.
                if (GetClickCount() < 2)
                    Toast::MakeText(kExitHint);
                else
                    QuitApplication(self->world());
            });
            break;
        case BackAction::LoadLevel:
            // scene and hint are captured by copy because the action runs long after Install's
            // reference parameters are gone.
            Action([self, scene, hint] {
                if (!self) return;
                if (GetClickCount() < 2) {
                    Toast::MakeText(hint);
                    return;
                }
                // The count is cleared before the load so that the next press starts at 1 again
                // and shows a hint instead of acting at once.
                self->backClickCount = 0;
                self->StartWindow();
                Toast::Dispose();
                Orvex::LoadLevelAfterDelay(scene, 0);
            });
            break;
    }
}

void BackButtonManager::StartWindow() { time = GameTime(world()) + resetInterval; }

bool BackButtonManager::BackPressed() {
    engine::input::Input* in = engine::input::Input::current();
    return in && (in->keyDown("Escape") || in->gamepadButtonDown("PadBack"));
}

// Copies the settings first, since Install works from them. Presses made earlier are dropped, and
// an onBack of None removes the action that was set before.
void BackButtonManager::TakeOver(const BackButtonManager& sceneManager) {
    showText = sceneManager.showText;
    text = sceneManager.text;
    resetInterval = sceneManager.resetInterval;
    onBack = sceneManager.onBack;
    level = sceneManager.level;
    message = sceneManager.message;
    backClickCount = 0;
    StartWindow();
    Install(onBack, level, message);
}

void BackButtonManager::onCreate() {
    BackButtonManager* serving = nullptr;
    {
        DesignPatterns::detail::MomentScope scope(gameObject());
        serving = Instance();
    }
    // When another manager already serves, this one gives it the settings and installs nothing for
    // itself.
    if (serving && serving != this) {
        serving->TakeOver(*this);
        return;
    }
    StartWindow();
    if (onBack != BackAction::None) Install(onBack, level, message);
}

void BackButtonManager::onFrame() {
    engine::World& w = world();
    if (BackPressed()) {
        ++backClickCount;
        if (action && mActionScene == w.activeScene().name) action();
    }
    // Windows do not start at a press. With a window from 10 to 15, presses at 11 and 14 count as
    // two, but after presses at 14 and 16 the count is 1, because it was cleared in between. The
    // check comes after the press, so a press in the closing frame still belongs to the old
    // window.
    if (GameTime(w) > time) {
        backClickCount = 0;
        StartWindow();
    }
}

void BackButtonManager::onGui() {
    if (!showText) return;
    const engine::Vec2 screen = engine::ui::gui::screenSize();
    // Halving the width as an integer keeps x on a whole unit: a width of 1281 gives 640 - 100 =
    // 540.
    engine::ui::gui::box(
        {float(int(screen.x) / 2) - kBoxHalfWidth, screen.y - kBoxFromBottom, kBoxWidth, kBoxHeight}, text);
}

// action and mActionScene are left out because they are set at run time, by Action.
void BackButtonManager::registerType(engine::Registry& r) {
    r.add<BackButtonManager>("BackButtonManager", "framework")
        .field("showText", &BackButtonManager::showText)
        .field("backClickCount", &BackButtonManager::backClickCount)
        .field("text", &BackButtonManager::text)
        .field("resetInterval", &BackButtonManager::resetInterval)
        .field("time", &BackButtonManager::time)
        .field("onBack", &BackButtonManager::onBack)
        .field("level", &BackButtonManager::level)
        .field("message", &BackButtonManager::message);
}

}  // namespace OrvexEngine
