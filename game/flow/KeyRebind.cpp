/*
 * Lets the player replace the key or pad button bound to an action. _Listen puts up a prompt and
 * arms the row, onFrame polls the input until something is pressed, and take stores the answer
 * through settings::bindAction. Every way out of listening ends in showBinding, which puts the
 * label back from the settings.
 */
#include "game/flow/KeyRebind.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/flow/SettingsStore.h"

namespace bramko {

namespace {
constexpr const char* kWaiting = "press a key...";
constexpr const char* kWaitingPad = "press a button...";
}  // namespace

void KeyRebind::onFirstFrame() { showBinding(); }

void KeyRebind::showBinding() {
    if (!label) return;
    std::string name = settings::boundName(world(), action, pad);
    label->text = name.empty() ? "-" : name;
}

void KeyRebind::_Listen() {
    listening_ = true;
    // The press that asked (Enter, A or a click) is not the answer.
    listenFrom_ = world().time().frameCount + 1;
    if (label) label->text = pad ? kWaitingPad : kWaiting;
}

void KeyRebind::take(const std::string& name) {
    listening_ = false;
    settings::bindAction(world(), action, name, pad);
    showBinding();
}

void KeyRebind::onFrame() {
    auto* in = engine::input::Input::of(world());
    // A row armed in frame 100 starts polling in frame 101.
    if (!listening_ || !in || world().time().frameCount < listenFrom_) return;
    // Tested before the key loop, which could otherwise bind Escape itself. It cancels pad rows as
    // well.
    if (in->keyDown("Escape")) {
        listening_ = false;
        return showBinding();
    }
    if (pad) {
        for (int i = 0; i < engine::input::kPadButtons; ++i)
            if (in->gamepadButtonDown(i)) return take(engine::input::padButtonName(i));
        // Stops here so that a pad row never takes a keyboard key.
        return;
    }
    // When two keys go down in the same frame, the one with the lower index is taken.
    for (int i = 0; i < engine::input::keyCount(); ++i) {
        const std::string& name = engine::input::keyName(i);
        if (in->keyDown(name)) return take(name);
    }
}

bool anyRebindListening(engine::World& w) {
    for (KeyRebind* k : w.findAll<KeyRebind>())
        if (k->listening()) return true;
    return false;
}

void KeyRebind::registerType(engine::Registry& r) {
    r.add<KeyRebind>("KeyRebind", "game")
        .field("action", &KeyRebind::action)
        .field("pad", &KeyRebind::pad)
        .field("label", &KeyRebind::label)
        .op("_Listen", &KeyRebind::_Listen);
}

}  // namespace bramko
