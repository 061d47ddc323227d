#pragma once
// A simple hit-point counter with a fill bar; death reloads "Scene1".

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

namespace bramko {

class SkarnHP1 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Player;  // not read
    /// Its image shows the fill.
    engine::Ref<engine::GameObject> HealthBar;
    int hp = 0;
    engine::Ref<engine::anim::Animator> anim;
    /// Shared by every instance; set to 1 on the first frame, read nowhere.
    static inline float healthAmount = 0;

    void MakeDamage(int damage);
    /// Adds 4 whatever the amount.
    void Health(int health);

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::ui::Image> img;
    float maxHp = 0;
};

}  // namespace bramko
