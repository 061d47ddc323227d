#pragma once
// The laser the wheel feeds: each time the wheel goes down its firing animation plays once. The
// animation opens and closes the beam (the first child), which does the damage.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class Koleso;

class VorganLaser : public engine::Behaviour {
public:
    /// The wheel on `koleso`, taken on the first frame.
    engine::Ref<Koleso> kol;
    engine::Ref<engine::anim::Animator> anim;
    /// The object carrying the wheel.
    engine::Ref<engine::GameObject> koleso;
    float stopDeley = 0;  // no behaviour
    std::shared_ptr<engine::audio::AudioClip> shoot;

    /// Plays shoot here; the firing animation calls it.
    void ShootAudio();
    /// Shows and hides the beam; the firing animation calls them.
    void _On();
    void _Off();

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    void beam(bool on);
};

}  // namespace bramko
