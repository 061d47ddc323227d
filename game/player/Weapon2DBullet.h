#pragma once
// The mouse-aimed weapon's bullet: hits a Weapon2DTarget on its way and goes at the first solid thing
// it meets, or 10 s after it was fired.

#include "engine/core/Registry.h"

namespace bramko {

class Weapon2DBullet : public engine::Behaviour {
public:
    /// Seconds a bullet lives when it meets nothing.
    static constexpr float kLifeSeconds = 10;

    /// Passed to the target it hits.
    float damage = 0;

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
