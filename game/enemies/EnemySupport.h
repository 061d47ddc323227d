#pragma once
// What the ground enemies and the shooters share: distances to the hero, the mirror step toward him,
// the facing step and patrol turn of the patrollers, and the strike cycle of the chasers with its
// pauses. Each component calls these instead of keeping its own copy.

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace bramko {

/// Stands for "no hero to measure against": farther than any reach or limit.
inline constexpr float kNoHeroDistance = std::numeric_limits<float>::max();

/// Distance between a and b in the x-y plane, units.
float planeDistance(engine::Vec3 a, engine::Vec3 b);
/// Distance between a and b in space (x, y and depth), units.
float spaceDistance(engine::Vec3 a, engine::Vec3 b);

/// Points player at the hero object's transform when there is a hero; otherwise keeps what it held
/// (a reference set in the scene).
void takeHero(engine::Ref<engine::Transform>& player, engine::GameObject* hero);

// Partners in other enemy components, reached by their registered names so that each plugs in
// without the others knowing its header.
namespace enemy_types {
inline constexpr std::string_view MashinGun = "MashinGun";
inline constexpr std::string_view BearFire = "BearFire";
inline constexpr std::string_view EnemyShooting2 = "EnemyShooting2";
inline constexpr std::string_view FireMan = "FireMan";
inline constexpr std::string_view FlyEnemyFire = "FlyEnemyFire";
inline constexpr std::string_view Dog = "Dog";
inline constexpr std::string_view DogMove = "DogMove";
inline constexpr std::string_view Fish = "Fish";
inline constexpr std::string_view Fish2 = "Fish2";
inline constexpr std::string_view EnemyRunner = "EnemyRunner";
inline constexpr std::string_view SpeedGun = "SpeedGun";
inline constexpr std::string_view NLO_Fire = "NLO_Fire";
}  // namespace enemy_types

/// The first behaviour on o whose registered type is typeName, or null (also while no such type is
/// registered).
engine::Behaviour* behaviourOfType(const engine::GameObject& o, std::string_view typeName);

/// Points r at o's own component of its type unless the data already set it.
template <class T>
void takeOwn(engine::Ref<T>& r, engine::GameObject& o) {
    if (!r) r = o.getComponent<T>();
}

/// The mirror step toward the hero at heroX: with him on the left (and flip clear) sets flip and
/// negates self's horizontal scale; then with him on the right (and flip set) clears flip and
/// negates it back. Level with him, nothing changes.
void mirrorTowardHero(engine::Transform& self, float heroX, bool& flip);

/// The facing step of the walkers: facingRight follows the sign of dirX (0 keeps it), localScale's x
/// takes the matching sign and is written to self as its whole scale.
void faceWalkingDirection(engine::Transform& self, float dirX, bool& facingRight, engine::Vec3& localScale);

/// The patrol turn: left of left, dirX becomes +1; else right of right, -1; between, it is kept.
void turnAtPatrolBounds(float x, float left, float right, float& dirX);

/// Sets rb's horizontal velocity to speed along self's horizontal scale (units/s; a mirrored object
/// runs toward -x), keeping its vertical velocity.
void runAlongFacing(engine::physics::Body& rb, const engine::Transform& self, float speed);

/// Sets a flag when the animator exists and the name is not empty.
void setFlag(engine::anim::Animator* anim, std::string_view name, bool value);

/// A registered bool field of any component (a partner reached by its type name), or fallback.
bool registeredBool(const engine::Component& c, std::string_view field, bool fallback);
/// A registered number field (int or float) of any component, or nothing when it has none.
std::optional<float> registeredNumber(const engine::Component& c, std::string_view field);

/// The pauses of a strike cycle. Every active frame a chaser starts one pause; each, delay game
/// seconds later, sets its `attack` back to true. The pauses overlap exactly as separate timed
/// sequences would, but one sequence per chaser serves them all (a chaser would otherwise own a new
/// sequence every frame, dozens at a time).
class AttackPause {
public:
    AttackPause() = default;
    AttackPause(const AttackPause&) {}  // a copied chaser starts with no pauses of its own
    AttackPause& operator=(const AttackPause&) { return *this; }
    ~AttackPause();

    /// Starts one pause of delay game seconds on owner's sequences; at its end attack becomes true.
    void start(engine::Behaviour& owner, float delay, bool& attack);
    /// Pauses started and not yet over.
    std::size_t pending() const { return ends_.size(); }

private:
    engine::Task run(engine::World& w, bool& attack);

    std::priority_queue<double, std::vector<double>, std::greater<>> ends_;  // game times
    bool running_ = false;
    // Cleared by the running sequence when it ends or is dropped with its object's deactivation.
    std::shared_ptr<bool> alive_;
};

/// Which animation flags a strike cycle writes; an empty name writes nothing.
struct StrikeFlags {
    std::string_view onStrike;    ///< set to true when the hero is struck at (never set back)
    std::string_view showAttack;  ///< set to `attack` every frame
};

/// The strike cycle of the chasers, run every active frame after their movement. While a strike is
/// allowed and the hero is within reach (units) of c.Distance, c.attackTrigger goes on and stays on
/// for c.attacked s after he was last in reach; otherwise the strike is disallowed until a pause of
/// c.attackDelay s allows it again. The chaser's fields are its own: attack, attacking, attackTimer,
/// attacked, attackTrigger, attackDelay, Distance, anim.
template <class Chaser>
void strikeCycle(Chaser& c, bool heroThere, float reach, StrikeFlags flags, AttackPause& pause) {
    engine::anim::Animator* anim = c.anim.get();
    if (c.attack && heroThere && c.Distance < reach) {
        c.attacking = true;
        c.attackTimer = c.attacked;
        if (c.attackTrigger) c.attackTrigger->setEnabled(true);
        setFlag(anim, flags.onStrike, true);
    } else {
        c.attack = false;
    }
    if (c.attacking) {
        if (c.attackTimer > 0) {
            c.attackTimer -= c.world().time().frameTime;
        } else {
            c.attacking = false;
            if (c.attackTrigger) c.attackTrigger->setEnabled(false);
        }
    }
    setFlag(anim, flags.showAttack, c.attack);
    pause.start(c, c.attackDelay, c.attack);
}

/// A value that every component of one kind shares within a world and that outlives scene loads
/// (kept with the world's shared assets under name, so no global holds it). Starts as T{}.
template <class T>
T& worldShared(engine::World& w, const std::string& name) {
    struct Holder : engine::Asset {
        T value{};
    };
    std::string unused;
    auto held = w.assets().load<Holder>(name, unused);
    if (!held) {
        held = std::make_shared<Holder>();
        w.assets().put(typeid(Holder), name, held);
    }
    return held->value;
}

}  // namespace bramko
