#pragma once
// The fallen final boss: the hero touching him loads the scene named in scene_name.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace bramko {

class VorganDead : public engine::Behaviour {
public:
    std::string scene_name;
    engine::Ref<engine::anim::Animator> anim;
    /// While false, any trigger contact that ends shows "afterTake"; no code changes it.
    bool Take = false;

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onTriggerEnd(const engine::Contact& c) override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
