#pragma once
// A damage zone: every new contact with the hero hurts him again.

#include "engine/core/Registry.h"

namespace bramko {

class AttackPoint : public engine::Behaviour {
public:
    int damage = 0;

    void onTriggerBegin(const engine::Contact& c) override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
