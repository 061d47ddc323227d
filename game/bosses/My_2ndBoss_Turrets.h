#pragma once
// The second turret group of the second boss's arena: a warning sound, then the turrets come out for
// a while and go again, over and over (2 s warning, 5 s out, 10 s away).

#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Task.h"

namespace bramko {

class My_2ndBoss_Turrets : public engine::Behaviour {
public:
    static constexpr float kWarningSeconds = 2;
    static constexpr float kOutSeconds = 5;
    static constexpr float kAwaySeconds = 10;

    /// The turrets' objects, shown and hidden together.
    std::vector<engine::Ref<engine::GameObject>> turrets;

    void onEnable() override;
    void onDisable() override;

    static void registerType(engine::Registry& r);

private:
    engine::Task cycle();
    void show(bool on);

    engine::SequenceId cycle_ = 0;
};

}  // namespace bramko
