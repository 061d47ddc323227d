#pragma once
// A label that shows the stored language's name ("English", "Russian"...), or "Eng" before any choice;
// it looks again every second.

#include "engine/core/Registry.h"

namespace bramko {

class My_Translate_Curr_Lang : public engine::Behaviour {
public:
    void _Update();

    void onFirstFrame() override;
    static void registerType(engine::Registry& r);
};

}  // namespace bramko
