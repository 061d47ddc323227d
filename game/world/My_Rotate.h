#pragma once
// A marker with no fields and no behaviour, kept on the scenery it was placed on.

#include "engine/core/Registry.h"

namespace bramko {

class My_Rotate : public engine::Behaviour {
public:
    static void registerType(engine::Registry& r);
};

}  // namespace bramko
