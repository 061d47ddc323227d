#pragma once
// Click and hover sounds of a menu button.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"

namespace bramko {

class ButtonSound : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    /// The click sound.
    std::shared_ptr<engine::audio::AudioClip> sound;
    /// The hover sound.
    std::shared_ptr<engine::audio::AudioClip> mouse;

    /// Both return the button on the same object.
    engine::ui::Button* button() const;
    engine::ui::Button* button2() const { return button(); }
    /// The audio source on the same object.
    engine::audio::AudioSource* sourse() const;

    void onFirstFrame() override;
    void onPointerEnter(const engine::ui::PointerEvent&) override { Hover(); }

    static void registerType(engine::Registry& r);

private:
    void PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                  int clipPriority);
    // Every hover adds its own mixed player, which stays until the scene ends.
    void Hover();
};

}  // namespace bramko
