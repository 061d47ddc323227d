#pragma once
// What the shooters share: the pause after a shot that re-arms the gun (a whole burst, or a single
// pause), and making a projectile at the muzzle.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"

namespace bramko {

/// The pause sequence after a shot. While it runs isShooting (when given) is true; it waits
/// pauses times pauseDelay game seconds, setting canShoot after each, then restDelay seconds, sets
/// canShoot and clears isShooting. A burst gun passes (burstCounter, fireDelay, burstDelay); a
/// single-pause gun passes (0, 0, fireDelay) and no isShooting.
engine::Task firePause(bool& canShoot, bool* isShooting, int pauses, float pauseDelay, float restDelay);

/// A copy of bullet at firePoint's position (the shooter's own when there is no firePoint) with the
/// shooter's rotation, or null (logged) when there is no bullet to copy.
engine::GameObject* launchProjectile(engine::Behaviour& shooter,
                                     const engine::Ref<engine::GameObject>& bullet,
                                     const engine::Ref<engine::GameObject>& firePoint);

/// Fires the animation trigger "fire" when there is an animator.
void fireTrigger(engine::anim::Animator* anim);

}  // namespace bramko
