#pragma once
// One row of the controls settings: shows the key (or pad button) of an action, and after a click
// takes the next key (or pad button) pressed as the new one. Escape keeps the old one.

#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace bramko {

class KeyRebind : public engine::Behaviour {
public:
    /// A named button ("Jump") or an axis direction ("Horizontal-").
    std::string action;
    /// Rebinds the pad button instead of the key.
    bool pad = false;
    /// Shows the binding.
    engine::Ref<engine::ui::Text> label;

    /// Waits for the next key or pad button.
    void _Listen();
    bool listening() const { return listening_; }

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    void showBinding();
    void take(const std::string& name);
    bool listening_ = false;
    std::int64_t listenFrom_ = 0;
};

/// While any row listens, the menu's focus leaves the keys alone.
bool anyRebindListening(engine::World& w);

}  // namespace bramko
