/*
 * Runs a burst-firing gun as a loop between onFrame and a timed sequence. onFrame fires when the
 * boss has been seen, a hero is known and canShoot is true; shoot then clears canShoot and starts
 * firePause if no burst is running. The shared pause is handed canShoot and isShooting, so they
 * are the link between the two sides. When the whole burst is over, attack_mode is drawn again,
 * and it decides the tilt, start height and impulse of the next shots.
 */
#include "game/bosses/Vorgan.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/My_bossBullet.h"
#include "game/enemies/ShooterSupport.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/player/HeroLookup.h"

namespace bramko {

namespace {
// N is deduced from the array, so a table can grow without touching the callers. The upper bound
// of the draw is excluded: three entries give index 0, 1 or 2.
template <class T, std::size_t N>
T pickOne(engine::World& w, const T (&from)[N]) {
    return from[std::size_t(w.random().rangeInt(0, int(N)))];
}
}  // namespace

void Vorgan::onFirstFrame() {
    takeOwn(rb, gameObject());
    takeOwn(anim, gameObject());
    takeHero(player, findHeroOnFoot(world()));
}

void Vorgan::onBecameVisible() { isActive = true; }

void Vorgan::onFrame() {
    if (!isActive || !canShoot || !player) return;
    shoot();
}

void Vorgan::shoot() {
    // Cleared before anything else, so the next frame cannot fire again until the pause sequence
    // allows it.
    canShoot = false;
    engine::World& w = world();
    engine::GameObject* shot = nullptr;
    engine::Vec2 impulse;
    if (attack_mode == 1) {
        shot = launchProjectile(*this, bullet, FirePoint);
        if (shot) shot->transform().setEulerAngles({0, 0, kLowShotTilt});
        impulse = {launchX(), pickOne(w, kLowShotDrop)};
    } else {
        // Drawn once and used twice: a draw of 2 lifts the shot 2 units and also gives it an
        // upward impulse of 2.
        const float y = pickOne(w, kHighShotRise);
        shot = launchProjectile(*this, bullet, FirePoint);
        if (shot) shot->transform().translate({0, y, 0});
        impulse = {launchX(), y};
    }
    if (shot) {
        // The impulse is not applied here but left on the shot's own My_bossBullet.
        if (auto* b = shot->getComponent<My_bossBullet>())
            b->conner_poss = impulse;
        else
            engine::log::error("Vorgan on '{}': the shot '{}' carries no My_bossBullet", gameObject().path(),
                               shot->name);
    }
    setFlag(anim.get(), "fire", true);
    My_Play_Sound::PlayClip(w, fire, transform().position(), 0);
    // This also runs when the launch gave no shot, so a failed launch does not leave canShoot
    // false for good. Later shots of a burst find isShooting set and do not start a second
    // sequence.
    if (!isShooting) startSequence(firePause());
}

float Vorgan::launchX() {
    // The list is filled from outside the class, so its length is checked: with one entry and mode
    // 1, the test 1 < 1 fails and the shot gets no horizontal impulse.
    if (std::size_t(attack_mode) < conner_poss.size() && attack_mode >= 0)
        return conner_poss[std::size_t(attack_mode)].x;
    if (!reportedShortList_)
        engine::log::error("Vorgan on '{}': conner_poss has no entry for attack mode {}", gameObject().path(),
                           attack_mode);
    reportedShortList_ = true;
    return 0;
}

engine::Task Vorgan::firePause() {
    // The qualifier is needed because the member of the same name hides the shared function. The
    // draw waits for the full burst, which keeps one kind of shot per burst.
    co_await bramko::firePause(canShoot, &isShooting, burstCounter, fireDelay, burstDelay);
    AttackMode();
}

void Vorgan::AttackMode() { attack_mode = world().random().rangeInt(0, kAttackModes); }

void Vorgan::registerType(engine::Registry& r) {
    r.add<Vorgan>("Vorgan", "game")
        .field("rb", &Vorgan::rb)
        .field("anim", &Vorgan::anim)
        .field("isActive", &Vorgan::isActive)
        .field("player", &Vorgan::player)
        .field("Boss", &Vorgan::Boss)
        .field("Flip", &Vorgan::Flip)
        .field("bullet", &Vorgan::bullet)
        .field("FirePoint", &Vorgan::FirePoint)
        .field("fireDelay", &Vorgan::fireDelay)
        .field("fire", &Vorgan::fire)
        .field("canShoot", &Vorgan::canShoot)
        .field("isShooting", &Vorgan::isShooting)
        .field("burstCounter", &Vorgan::burstCounter)
        .field("burstDelay", &Vorgan::burstDelay)
        .field("conner_poss", &Vorgan::conner_poss)
        .field("attack_mode", &Vorgan::attack_mode)
        .op("AttackMode", &Vorgan::AttackMode);
}

}  // namespace bramko
