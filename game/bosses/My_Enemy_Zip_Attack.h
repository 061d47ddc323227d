#pragma once
// The zip boss's flight and missiles. First it shuttles up and down at its own x, launching a
// missile along the hero's height every 3 s; in its second phase it climbs to the top, brings out
// its turret, patrols from side to side and drops missiles instead.

#include "engine/core/Registry.h"
#include "game/bosses/My_Enemy_Zip_Hp.h"
#include "game/player/Skarn.h"

namespace bramko {

class My_Enemy_Zip_Attack : public engine::Behaviour {
public:
    // The arena's fixed points, world units.
    static constexpr float kLowHeight = -3;
    static constexpr float kHighHeight = 6;
    static constexpr float kLeftX = -14;
    /// At or left of this x the patrol heads right.
    static constexpr float kTurnX = -5;
    static constexpr float kRightX = 15;
    /// Units/s toward the target.
    static constexpr float kSpeed = 3;
    // Game seconds.
    static constexpr float kUpDownInterval = 6;
    static constexpr float kAttackDelay = 2;
    static constexpr float kAttackInterval = 3;
    static constexpr float kLeftRightInterval = 12;

    /// Launch point of the horizontal missiles.
    engine::Ref<engine::GameObject> horizontal_point;
    /// Launch point of the vertical missiles.
    engine::Ref<engine::GameObject> vectical_point;
    /// The health on the same object, taken on the first frame.
    engine::Ref<My_Enemy_Zip_Hp> hp_script;
    /// Target height.
    float y = 0;
    /// Target x.
    float x = 0;
    /// The hero's controller, taken on the first frame (not used further).
    engine::Ref<Skarn> player;

    void _Up_Down();
    void _Attack();
    void _Left_Right();

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    bool secondPhase() const { return hp_script && hp_script->secondPhase(); }
};

}  // namespace bramko
