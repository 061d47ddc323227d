#pragma once
// Something the mouse-aimed weapon can hit: it says so in the log.

#include "engine/core/Registry.h"

namespace bramko {

class Weapon2DTarget : public engine::Behaviour {
public:
    /// Logs "<object> (Weapon2DTarget): Ok!"; damage is not used.
    void DoAction(float damage);

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
