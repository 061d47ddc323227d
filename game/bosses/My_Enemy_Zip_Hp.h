#pragma once
// The zip boss's health: every hit flashes the boss and its turret see-through for a moment; below
// half its hit points the boss fights its second phase; at none the explosions show and the whole
// boss goes half a second later.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"

namespace bramko {

class My_Enemy_Zip_Hp : public engine::Behaviour {
public:
    /// Opacity of the flash, of 255.
    static constexpr float kFlashAlpha = 50;
    /// Game seconds the flash lasts; also how long the sprites outlive the fatal hit.
    static constexpr float kFlashSeconds = 0.1f;
    /// Game seconds from the fatal hit to the removal of the whole boss.
    static constexpr float kRemoveSeconds = 0.5f;

    int hp = 100;
    /// hp on the first frame.
    int max_hp = 0;
    /// The explosions, inactive until death.
    std::vector<engine::Ref<engine::GameObject>> exp;
    /// The turret, inactive until the second phase; its sprite flashes with the boss.
    engine::Ref<engine::GameObject> turret;

    void MakeDamage(int damage);
    void _Restore();

    /// Hit points below half of the first frame's (rounding the half down).
    bool secondPhase() const { return hp < max_hp / 2; }

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    void setColours(engine::Color c);
    engine::render::SpriteRenderer* turretSprite() const;

    engine::Ref<engine::audio::AudioSource> source;
    engine::Ref<engine::render::SpriteRenderer> sprite;
};

}  // namespace bramko
