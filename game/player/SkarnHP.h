#pragma once
// The hero's hit points with the paper-icon bar, death and the restart window.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/ui/Image.h"
#include "game/player/Bullet2D.h"
#include "game/player/Skarn.h"

namespace bramko {

class SkarnHP : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Player;  // not read
    std::shared_ptr<engine::audio::AudioClip> hit;
    /// The UI container that holds one icon per hit point.
    engine::Ref<engine::GameObject> HealthBar;
    int hp = 0;
    int maxHp = 0;
    /// Shown 2 s after the fatal hit, or at once when the hero falls out below the view.
    engine::Ref<engine::GameObject> restart_window;
    engine::Ref<engine::GameObject> pistol;
    engine::Ref<Bullet2D> bul;  // not read
    /// Falling out of the view does not end the game.
    bool editor_mode = false;

    void MakeDamage(int damage);
    /// Builds the bar: 8 fresh icons and 8 hit points.
    void _Hp();

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameInvisible() override;
    void onBecameVisible() override;

    bool dead() const { return isDead; }
    /// Icons in the bar that are not on their way out.
    int iconCount() const;

    static void registerType(engine::Registry& r);

private:
    void Health(int health);
    void _Restart_Window();
    /// Makes the icon row hold one icon per hit point (none below 1).
    void showHitPoints();
    /// The top of the hero's sprite is below the bottom of every active camera's view.
    bool belowEveryView() const;
    /// Falling out below the view ends the game at once (hit points 0, no death animation).
    void fellOut();

    engine::Ref<engine::physics::Body> rb;
    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<Skarn> roc;
    engine::Ref<engine::ui::Image> img;
    bool isDead = false;
    [[maybe_unused]] float updateTime = 0.5f;  // not read
    [[maybe_unused]] bool isActive = false;    // not used
    bool restart = false;
    // Out of every camera's view, and whether that was a fall.
    bool outOfView = false;
    bool fell = false;
};

}  // namespace bramko
