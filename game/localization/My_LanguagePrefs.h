#pragma once
// Switches its first child on at start (the language choice shown in a menu).

#include "engine/core/Registry.h"

namespace bramko {

class My_LanguagePrefs : public engine::Behaviour {
public:
    void onFirstFrame() override;
    static void registerType(engine::Registry& r);
};

}  // namespace bramko
