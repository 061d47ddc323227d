#pragma once
// The main menu's buttons: continue where the player left off, load a scene, quit.

#include <string>

#include "engine/core/Registry.h"
#include "game/foundation/GameMaster.h"

namespace bramko {

class MenuCtrl : public engine::Behaviour {
public:
    /// Not read.
    engine::Ref<GameMaster> gm;

    /// Loads the entry scene stored under "Level"; nothing without one.
    void Continue();
    void LoadScene(std::string sceneName);
    void Exit();

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
