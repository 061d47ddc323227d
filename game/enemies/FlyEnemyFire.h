#pragma once
// A flyer's trigger finger: while it is in view, every weapon on it and its children that has
// cooled down fires, with its sound.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "game/enemies/WeaponScript.h"

namespace bramko {

class FlyEnemyFire : public engine::Behaviour {
public:
    /// The weapons on the object and its children, found on creation.
    std::vector<engine::Ref<WeaponScript>> weapon;
    std::shared_ptr<engine::audio::AudioClip> fire;
    std::shared_ptr<engine::audio::AudioClip> die;
    /// This component itself, taken on creation.
    engine::Ref<FlyEnemyFire> FEF;
    /// In view; the weapons fire only then.
    bool isActive = false;

    /// Called from the death animation.
    void DieAudio();
    /// Called from the firing animation.
    void FireAudio();

    void onCreate() override;
    void onFrame() override;
    void onBecameVisible() override;
    void onBecameInvisible() override { setEnabled(false); }

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
