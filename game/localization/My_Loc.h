#pragma once
// Marks the language dropdown control, so the dropdown controller finds it; can also reload the scene
// from scratch after a pick (bound in scene data).

#include "engine/core/Registry.h"
#include "engine/core/Task.h"

namespace bramko {

class My_Loc : public engine::Behaviour {
public:
    /// Destroys the dropdown controller's object and the framework host, then reloads the active scene
    /// 1 s of game time later.
    void _Reload();

    static void registerType(engine::Registry& r);

private:
    engine::Task reloadSoon();
};

}  // namespace bramko
