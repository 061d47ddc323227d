#pragma once
// R reloads the level from its last checkpoint (a quick restart while practising a stretch).

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace bramko {

class ReloadScene : public engine::Behaviour {
public:
    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::anim::Animator> anim;  // taken, not used
};

}  // namespace bramko
