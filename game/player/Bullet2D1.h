#pragma once
// A simpler bullet: pushed off on its first frame; hits "Enemy" only.

#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class Bullet2D1 : public engine::Behaviour {
public:
    int damage = 0;
    /// Impulse along world x on the first frame, in newton-seconds.
    float force = 0;

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::physics::Body> rb;
};

}  // namespace bramko
