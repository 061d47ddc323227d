/*
 * Collects the scene's hold buttons once, on the first frame, with the size each had then, and
 * scales and fades that list from there on. Size and opacity come from the store. New touches show
 * the controls, while key or stick input hides them by setting their alpha to 0.
 */
#include "game/flow/ScreenControls.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/HoldButton.h"
#include "game/flow/SettingsStore.h"

namespace bramko {

void ScreenControls::onFirstFrame() {
    engine::World& w = world();
    for (engine::ui::HoldButton* b : w.findAll<engine::ui::HoldButton>(true)) {
        engine::GameObject& o = b->gameObject();
        auto* group = o.getComponent<engine::ui::UiGroup>();
        // Opacity is set through a group, so a button without one gets it here.
        if (!group) group = static_cast<engine::ui::UiGroup*>(w.addComponent(o, "UiGroup"));
        auto* rect = o.getComponent<engine::ui::UiRect>();
        controls_.push_back({rect, group, rect ? rect->sizeDelta : engine::Vec2{}});
    }
    _Apply();
}

void ScreenControls::_Apply() {
    float size = settings::controlsSize(world());
    // Scaling starts from the recorded size, so repeated calls do not compound: 100 at 1.5 gives
    // 150, and 0.8 after that gives 80, not 120.
    for (Control& c : controls_)
        if (c.rect) c.rect->sizeDelta = c.size * size;
    show(shown_);
}

void ScreenControls::show(bool on) {
    shown_ = on;
    float alpha = on ? settings::controlsOpacity(world()) : 0.0f;
    for (Control& c : controls_)
        if (c.group) c.group->alpha = alpha;
}

void ScreenControls::onFrame() {
    auto* in = engine::input::Input::of(world());
    if (!in) return;
    bool touched = false;
    for (const engine::input::Touch& t : in->touches())
        if (t.phase == engine::input::TouchPhase::Began) touched = true;
    // The return keeps a key pressed in the same frame from hiding the controls just touched.
    if (touched) {
        if (!shown_) show(true);
        return;
    }
    // A finger also works the mouse: a press of a mouse button is no sign of a keyboard.
    bool mouse = false;
    for (int b = 0; b < engine::input::kMouseButtons; ++b) mouse = mouse || in->mouseButtonDown(b);
    bool stick =
        std::abs(in->gamepadAxis("LeftX")) > kStickInUse || std::abs(in->gamepadAxis("LeftY")) > kStickInUse;
    if (shown_ && ((in->anyKeyDown() && !mouse) || stick)) show(false);
}

void ScreenControls::registerType(engine::Registry& r) {
    r.add<ScreenControls>("ScreenControls", "game").op("_Apply", &ScreenControls::_Apply);
}

}  // namespace bramko
