#pragma once
// A trigger that raises the attack flag of every fish while an object named "Player" is inside it.
// Any such trigger the object leaves clears the flag for all of them.

#include "engine/core/Registry.h"

namespace bramko {

class Attack : public engine::Behaviour {
public:
    void onTriggerBegin(const engine::Contact& c) override;
    void onTriggerEnd(const engine::Contact& c) override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
