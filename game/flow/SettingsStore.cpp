/*
 * Stands between the store and the running game. The readers return a stored value or a default,
 * bindAction changes the live input settings and records the name under bindKey, and applyStored
 * pushes stored values back to the platform and the input. For bindings it compares boundName with
 * the stored name and calls bindAction only where they differ. Without a platform or an input
 * object, the steps that need it do nothing.
 */
#include "game/flow/SettingsStore.h"

#include <algorithm>

#include "engine/core/Store.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko::settings {

namespace {

constexpr int kQualityWhenNoneStored = 2;

// The sources of an action: a button's, or one direction of an axis.
engine::input::Sources* sourcesOf(engine::input::InputSettings& s, std::string_view action) {
    for (auto& b : s.buttons)
        if (b.name == action) return &b.sources;
    // "Horizontal-" becomes axis "Horizontal" and its negative side. The size test keeps a lone
    // sign from being read as an axis with an empty name.
    if (action.size() > 1 && (action.back() == '-' || action.back() == '+')) {
        std::string_view axis = action.substr(0, action.size() - 1);
        for (auto& a : s.axes)
            if (a.name == axis) return action.back() == '-' ? &a.negative : &a.positive;
    }
    return nullptr;
}

}  // namespace

std::string bindKey(std::string_view action, bool pad) {
    return "Bind_" + std::string(action) + (pad ? "_pad" : "_key");
}

float storedVolume(engine::World& w) {
    engine::Store& s = w.store();
    return s.hasKey(keys::Volume.name) ? s.getFloat(keys::Volume.name) : kDefaultVolume;
}

float controlsSize(engine::World& w) {
    engine::Store& s = w.store();
    float v = s.hasKey(ControlsSizeKey) ? s.getFloat(ControlsSizeKey) : 1.0f;
    // Clamped on reading as well, so a stored 3.0 is used as 1.6 whatever wrote it.
    return std::clamp(v, kSmallestControls, kLargestControls);
}

float controlsOpacity(engine::World& w) {
    engine::Store& s = w.store();
    return std::clamp(s.hasKey(ControlsOpacityKey) ? s.getFloat(ControlsOpacityKey) : kDefaultControlsOpacity,
                      0.0f, 1.0f);
}

bool bindAction(engine::World& w, std::string_view action, std::string_view name, bool pad) {
    auto* in = engine::input::Input::of(w);
    if (!in) return false;
    int index = pad ? engine::input::padButtonIndex(name) : engine::input::keyIndex(name);
    if (index < 0) return false;
    // A local copy is edited through src, which points into it; the input sees the change only
    // when setSettings hands the copy back.
    engine::input::InputSettings s = in->settings();
    engine::input::Sources* src = sourcesOf(s, action);
    if (!src) return false;
    std::vector<int>& list = pad ? src->pad : src->keys;
    std::erase(list, index);  // no key twice in one list
    // With [A, D], binding K gives [K, A, D] here and [K, D] after the erase below; binding D
    // gives [D, A] and then [D].
    list.insert(list.begin(), index);
    // The replaced first binding goes: a rebound key must stop doing what it did.
    if (list.size() > 1) list.erase(list.begin() + 1);
    in->setSettings(std::move(s));
    // Reached only after the failure returns above, so a name that could not be bound is not
    // stored.
    w.store().setString(bindKey(action, pad), name);
    return true;
}

std::string boundName(engine::World& w, std::string_view action, bool pad) {
    auto* in = engine::input::Input::of(w);
    if (!in) return {};
    engine::input::InputSettings s = in->settings();
    engine::input::Sources* src = sourcesOf(s, action);
    if (!src) return {};
    const std::vector<int>& list = pad ? src->pad : src->keys;
    if (list.empty()) return {};
    return pad ? engine::input::padButtonName(list.front()) : engine::input::keyName(list.front());
}

void applyStored(engine::World& w) {
    engine::Store& store = w.store();
    if (auto* p = engine::platform::Platform::of(w)) {
        p->setQualityLevel(p->storedQualityLevel().value_or(kQualityWhenNoneStored));
        bool full = store.getInt(FullScreenKey) != 0;
        auto modes = p->resolutions();
        int chosen =
            store.hasKey(keys::PlayerResolution.name) ? store.getInt(keys::PlayerResolution.name) : -1;
        // The stored index may not fit the current list of modes, so it is checked first; -1
        // stands for nothing stored. A mode already in use is not set again.
        if (chosen >= 0 && chosen < int(modes.size()) && modes[size_t(chosen)] != p->currentResolution())
            p->setResolution(modes[size_t(chosen)].width, modes[size_t(chosen)].height, full);
        // Set separately because the resolution step above is often skipped.
        p->setFullScreen(full);
    }
    for (std::string_view action : kActions)
        for (bool pad : {false, true}) {
            std::string key = bindKey(action, pad);
            if (!store.hasKey(key)) continue;
            std::string name = store.getString(key);
            // The comparison matters: binding the name that is already first would still drop the
            // entry after it, turning [A, D] into [A].
            if (boundName(w, action, pad) != name) bindAction(w, action, name, pad);
        }
}

}  // namespace bramko::settings
