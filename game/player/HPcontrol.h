#pragma once
// An 8-icon display driven by a counter shared by every instance.

#include "engine/core/Registry.h"

namespace bramko {

class HPcontrol : public engine::Behaviour {
public:
    /// The icons in order.
    engine::Ref<engine::GameObject> paper1, paper2, paper3, paper4, paper5, paper6, paper7, paper8;
    /// One value for all instances; nothing else reads or writes it.
    static inline int health = 0;

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::GameObject>* papers[8] = {&paper1, &paper2, &paper3, &paper4,
                                                  &paper5, &paper6, &paper7, &paper8};
};

}  // namespace bramko
