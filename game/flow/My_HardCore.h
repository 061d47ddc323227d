#pragma once
// A toggle bound to an integer key of the store: "Hardcore" unless the scene names another.

#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Toggle.h"

namespace bramko {

class My_HardCore : public engine::Behaviour {
public:
    std::string prefs_name = "Hardcore";

    /// Stores the toggle's state; switching hardcore (i = 1) also forgets the level to continue.
    void _Choose(int i);

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::ui::Toggle* toggle() const;
};

}  // namespace bramko
