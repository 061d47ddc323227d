#pragma once
// A marker with no fields and no behaviour: scenes carry it so that a reader (or a tool) sees what
// the object is.

#include "engine/core/Registry.h"

namespace bramko {

class SoundTitles : public engine::Behaviour {
public:
    static void registerType(engine::Registry& r);
};

}  // namespace bramko
