#pragma once
// The dog's hit points, or an explosive depot's: every hit on a depot deals heavy damage to the
// enemies that have bumped into it and are still near.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class DogHP : public engine::Behaviour {
public:
    int hp = 0;
    /// The dog's or the depot's body object.
    engine::Ref<engine::GameObject> enemy;
    engine::Ref<engine::GameObject> FirePoint;  // not read
    std::shared_ptr<engine::audio::AudioClip> die;
    /// This object is an explosive depot.
    bool sklad = false;

    /// Damage dealt to each near enemy on every hit of a depot.
    static constexpr int kBlastDamage = 100;
    /// Units (in space): enemies closer than this to the depot take the blast.
    static constexpr float kBlastRadius = 10;

    void MakeDamage(int damage);
    void DieAudio();

    void onFirstFrame() override;
    void onCollisionBegin(const engine::Contact& c) override;

    /// A depot has been hit at least once.
    bool exploded() const { return exp; }
    /// The "Enemy" objects that bumped into it, once per bump, gone ones included.
    const std::vector<engine::Ref<engine::GameObject>>& enemiesInZone() const { return enemys_in_zone; }

    static void registerType(engine::Registry& r);

private:
    void blast();
    engine::Task _DestroyCollider();

    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<engine::Behaviour> dog;
    bool exp = false;            // the game reads nothing of it
    engine::Vec2 colloder_size;  // own box size at the start; nothing reads it
    std::vector<engine::Ref<engine::GameObject>> enemys_in_zone;
};

}  // namespace bramko
