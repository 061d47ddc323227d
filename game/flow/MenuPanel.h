#pragma once
// A menu panel that buttons open and close (the settings over the main menu or the pause panel).

#include "engine/core/Registry.h"

namespace bramko {

class MenuPanel : public engine::Behaviour {
public:
    void Open();
    void Close();

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
