#pragma once
// A boss turret's shot, pushed by the launch its shooter gave it. Scenery ends it.

#include "engine/core/Registry.h"

namespace bramko {

class My_bossBullet : public engine::Behaviour {
public:
    int damage = 1;
    /// The launch impulse in newton-seconds; shooters write it before the first frame.
    engine::Vec2 conner_poss;

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
