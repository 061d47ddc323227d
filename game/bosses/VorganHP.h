#pragma once
// The final boss's hit points and the events of his arena: a flyer every 10 s, health pickups on the
// platforms every 30 s in hardcore mode. At death he stops, a hardcore win adds to the score, and 4 s
// later the scene named in vorgan_die replaces the arena.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"

namespace bramko {

class Vorgan;

class VorganHP : public engine::Behaviour {
public:
    /// Where the flyers enter (x, y), units: from the left toward +x, then from the right toward -x.
    static constexpr engine::Vec3 kFlyerFromLeft{617, 3, 0};
    static constexpr engine::Vec3 kFlyerFromRight{660, 3, 0};
    /// Seconds to the first flyer, and between flyers.
    static constexpr float kFlyerFirst = 3, kFlyerEvery = 10;
    /// Seconds to the first hardcore pickup, and between them.
    static constexpr float kPaperFirst = 15, kPaperEvery = 30;
    /// A pickup appears this far above its platform, units.
    static constexpr float kPaperAbove = 3;
    /// Seconds from the death to the next scene.
    static constexpr float kSceneDelay = 4;
    /// Added to the stored score by a qualifying hardcore kill.
    static constexpr float kKillScore = 10000;

    engine::Ref<engine::GameObject> vorgan_block;  // not read
    /// The scene loaded kSceneDelay s after the death.
    std::string vorgan_die;
    /// The next flyer starts on the right and flies toward -x.
    bool nlo_left = false;
    bool isHit = false;  // not read
    /// Set at death; the turret on the same object stops on it.
    bool isDead = false;
    engine::Ref<engine::anim::Animator> anim;
    int hp = 0;
    /// Its 2D body leaves physics at death.
    engine::Ref<engine::GameObject> Boss;
    /// The gun, switched off at death.
    engine::Ref<Vorgan> B2F;
    engine::Ref<engine::GameObject> FirePoint;     // not read
    engine::Ref<engine::physics::BoxCollider> bc;  // not used further
    std::shared_ptr<engine::audio::AudioClip> hit, die;
    /// Seconds of GetInvulnerable.
    float hpDeley = 0;
    /// Where the hardcore pickups appear.
    std::vector<engine::Ref<engine::GameObject>> platforms;

    void MakeDamage(int damage);
    /// Plays die here; the death animation calls it.
    void DieAudio();
    /// Sends a flyer across the arena from alternate sides.
    void _NLO();
    /// Puts a health pickup above a platform picked at random.
    void _PAPER();
    /// For hpDeley s the boss layers do not meet. No game code starts it; scene bindings may.
    void GetInvulnerable();

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Task invulnerable();
    engine::Task loadAfterDeath();
    /// A copy of the resource at path placed at `at` with no rotation, or null (logged).
    engine::GameObject* makeResource(std::string_view path, engine::Vec3 at);
};

}  // namespace bramko
