#pragma once
// A checkpoint: the first time the hero passes, it stores its own position so that a restart puts
// him back here. In the flying level it also stores where three scene objects stand.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "game/foundation/GameMaster.h"

namespace bramko {

class Checkpoint : public engine::Behaviour {
public:
    /// The objects tagged "D", "O" and "G", found on the first frame (only the flying level has them).
    engine::Ref<engine::GameObject> deregabl, oblaka, ground;
    /// The pickup sound; replaced by the resource "wonderful (continue)" on the first frame.
    std::shared_ptr<engine::audio::AudioClip> take;

    /// Called from the checkpoint's animation.
    void TakeAudio();

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onTriggerEnd(const engine::Contact& c) override;

    bool taken() const { return already_take; }

    static void registerType(engine::Registry& r);

private:
    void PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                  int clipPriority);

    engine::Ref<GameMaster> gm;
    engine::Ref<engine::anim::Animator> anim;
    [[maybe_unused]] bool Take = false;  // never set
    bool already_take = false;
};

}  // namespace bramko
