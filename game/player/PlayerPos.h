#pragma once
// A marker with no behaviour: the playground puts it where a character's station starts.

#include "engine/core/Registry.h"
#include "game/foundation/GameMaster.h"

namespace bramko {

class PlayerPos : public engine::Component {
public:
    static void registerType(engine::Registry& r);

private:
    [[maybe_unused]] engine::Ref<GameMaster> gm;  // not used
};

}  // namespace bramko
