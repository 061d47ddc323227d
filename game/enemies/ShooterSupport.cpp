/*
 * Gives shooters a re-arming sequence and a way to make and announce a shot. A shooter clears its
 * own canShoot, launches, and starts firePause to have the flag set again later.
 */
#include "game/enemies/ShooterSupport.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace bramko {

// The flags are held by reference and pointer across the waits, so they must outlive the sequence;
// members of the shooter that starts it fit.
engine::Task firePause(bool& canShoot, bool* isShooting, int pauses, float pauseDelay, float restDelay) {
    if (isShooting) *isShooting = true;
    // With pauses 3, pauseDelay 0.2 and restDelay 2, canShoot is set at about 0.2, 0.4, 0.6 and
    // 2.6 s.
    for (int i = 0; i < pauses; ++i) {
        co_await engine::wait::seconds(pauseDelay);
        canShoot = true;
    }
    co_await engine::wait::seconds(restDelay);
    canShoot = true;
    if (isShooting) *isShooting = false;
}

engine::GameObject* launchProjectile(engine::Behaviour& shooter,
                                     const engine::Ref<engine::GameObject>& bullet,
                                     const engine::Ref<engine::GameObject>& firePoint) {
    if (!bullet) {
        engine::log::error("{} on '{}': no bullet to fire", shooter.typeName(), shooter.gameObject().path());
        return nullptr;
    }
    const engine::Vec3 at = firePoint ? firePoint->transform().position() : shooter.transform().position();
    return &shooter.world().instantiate(*bullet, at, shooter.transform().rotation());
}

void fireTrigger(engine::anim::Animator* anim) {
    if (anim) anim->setTrigger("fire");
}

}  // namespace bramko
