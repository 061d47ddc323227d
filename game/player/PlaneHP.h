#pragma once
// The aeroplane's hit points with its fill bar: a blinking invulnerable start, the hardcore and
// immortal switches, death with the restart window shown a moment later, and the finish that stops
// every scrolling background.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "engine/physics/Body.h"
#include "engine/ui/Image.h"

namespace bramko {

class PlaneHP : public engine::Behaviour {
public:
    /// Seconds of immune count below which hits are ignored.
    static constexpr float kImmuneFor = 3;
    /// An immune count past kImmuneFor: vulnerable from now on.
    static constexpr float kVulnerable = 5;
    /// Starting nearer the start marker than this (units) shortens the immunity to kNearStartImmune s.
    static constexpr float kNearStart = 50;
    static constexpr float kNearStartImmune = 0.5f;
    /// Nearer the finish than this (units) stops the backgrounds.
    static constexpr float kFinishReach = 10;
    /// Seconds between blink phases.
    static constexpr float kBlinkInterval = 0.2f;
    /// Game seconds from the fatal hit to the death display.
    static constexpr float kDeathDisplayAfter = 1.5f;
    /// The hardcore mode's extra hit on every accepted one.
    static constexpr int kHardcoreExtraHit = 8;

    engine::Ref<engine::GameObject> start_Object;
    /// The name of the start marker, found on the first frame.
    std::string start_object_name;
    std::shared_ptr<engine::audio::AudioClip> hit;
    /// The bar; its image shows the fill.
    engine::Ref<engine::GameObject> HealthBar;
    /// The own scrolling background, when it has one; not otherwise used.
    engine::Ref<engine::Behaviour> ss;
    int hp = 0;
    engine::Ref<engine::anim::Animator> anim;
    /// Shown kDeathDisplayAfter s after death (the restart window).
    engine::Ref<engine::GameObject> im;
    /// The gun object.
    engine::Ref<engine::GameObject> pistol;
    /// Every scrolling background (ScrollingScript) of the scene, found on the first frame.
    std::vector<engine::Ref<engine::Behaviour>> scroling_scripts;
    /// The first object tagged "FlyEnd".
    engine::Ref<engine::GameObject> finish;
    /// Seconds counted up from the start; hits count only once it is past kImmuneFor.
    float immune = 0;

    void MakeDamage(int damage);

    void onFirstFrame() override;
    void onFrame() override;

    bool dead() const { return isDead; }
    float maxHitPoints() const { return maxHp; }

    static void registerType(engine::Registry& r);

private:
    void Health(int health);
    void _Immune();
    /// One hit's loss, sound, trigger, death and bar.
    void takeHit(int damage, bool immortal);
    void showFill();
    engine::Task deathDisplay();

    bool isDead = false;
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::physics::Body> rb;
    float maxHp = 0;
    bool b = false;
};

}  // namespace bramko
