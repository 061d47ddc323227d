#pragma once
// An empty marker component; scenes carry it without fields or behaviour.

#include "engine/core/Registry.h"

namespace bramko {

class distance : public engine::Behaviour {
public:
    static void registerType(engine::Registry& r);
};

}  // namespace bramko
