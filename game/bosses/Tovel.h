#pragma once
// The captive: when his hit points run out (his cage is shot open) he is free, his box goes and his
// first child shows.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class Tovel : public engine::Behaviour {
public:
    /// Draw order of `enemy`'s sprite once he is free.
    static constexpr int kFreeDrawOrder = 1;

    engine::Ref<engine::anim::Animator> anim;
    int hp = 0;
    /// The object whose sprite drops behind once he is free.
    engine::Ref<engine::GameObject> enemy;
    engine::Ref<engine::GameObject> FirePoint;  // not read
    std::shared_ptr<engine::audio::AudioClip> die;

    void MakeDamage(int damage);
    /// Plays die here; the animation of his release calls it.
    void DieAudio();

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
