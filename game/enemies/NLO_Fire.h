#pragma once
// The saucer: fires its animation trigger every fireRate seconds, seen or not; the firing animation
// switches its beam (the first child) on and off and plays the sound, which is heard only in view.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class NLO_Fire : public engine::Behaviour {
public:
    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    float speed = 0;  // not read
    /// The hero's controller object, taken on the first frame.
    engine::Ref<engine::Transform> player;
    /// The saucer is in some camera's view.
    bool isActive = false;
    /// Set after turning toward a hero on the left.
    bool Flip = false;
    std::shared_ptr<engine::audio::AudioClip> fire;
    /// Seconds between the firing triggers.
    float fireRate = 4;
    /// Game time of the next firing trigger, s.
    float nextFire = 0;

    /// Switches the first child (the beam) on / off; the firing animation calls them.
    void _On();
    void _Off();
    /// Plays fire here while the saucer is in view; the firing animation calls it.
    void FireAudio();

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override { isActive = true; }
    void onBecameInvisible() override { isActive = false; }

    static void registerType(engine::Registry& r);

private:
    void beam(bool on);
};

}  // namespace bramko
