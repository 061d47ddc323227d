#pragma once
// A marker on cloud objects; it does nothing.

#include "engine/core/Registry.h"

namespace bramko {

class My_Cloud_Fix : public engine::Behaviour {
public:
    static void registerType(engine::Registry& r);
};

}  // namespace bramko
