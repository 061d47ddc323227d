#pragma once
// A marker on objects that belong with the full set of looks; it has no fields or behaviour.

#include "engine/core/Registry.h"

namespace bramko {

class DiyEffect__FullOnly : public engine::Behaviour {
public:
    static void registerType(engine::Registry& r);
};

}  // namespace bramko
