#pragma once
// The hit points of a helicopter, or of a flyer of the flying level: a dead helicopter falls out of
// the sky 2 s later, a dead flyer vanishes after 1 s.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"

namespace bramko {

class HelicopterHP : public engine::Behaviour {
public:
    /// Game seconds from the killing hit to the fall (helicopter) or the end (flyer).
    static constexpr float kFallAfter = 2;
    static constexpr float kVanishAfter = 1;

    /// A helicopter rather than a flyer.
    bool helicopter = false;
    int hp = 0;
    engine::Ref<engine::GameObject> enemy;     // not read
    engine::Ref<engine::Transform> FirePoint;  // not read
    std::shared_ptr<engine::audio::AudioClip> die;

    void MakeDamage(int damage);

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Task fall();
    engine::Task vanish();

    engine::Ref<engine::anim::Animator> anim;
};

}  // namespace bramko
