#pragma once
// The laser of the second boss's arena that answers the boss's death: it keeps its collider off and
// its animation stopped, and when the boss dies it ends the second turret group's cycle (the turrets
// stay as they are), drops its own sound and opens the arena's laser barriers.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "game/bosses/Boss2Fire.h"
#include "game/bosses/Boss2HP.h"
#include "game/bosses/My_2ndBoss_Turrets.h"

namespace bramko {

class Laser2 : public engine::Behaviour {
public:
    /// The boss's health, taken from boss on the first frame.
    engine::Ref<Boss2HP> B2HP;
    /// The own box collider, taken on the first frame.
    engine::Ref<engine::physics::BoxCollider> bc;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    /// The first object tagged "Boss", taken on the first frame.
    engine::Ref<engine::GameObject> boss;
    float Distance = 0;                                 // not read
    engine::Ref<engine::Transform> player;              // not read
    std::shared_ptr<engine::audio::AudioClip> laserOn;  // not read
    /// The boss's Boss2Fire, taken on the first frame; not read.
    engine::Ref<Boss2Fire> B2F;

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    void stop();

    engine::Ref<My_2ndBoss_Turrets> turrets;
    bool barriersOpened_ = false;
};

}  // namespace bramko
