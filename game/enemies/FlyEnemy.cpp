/*
 * Flies at a steady horizontal speed while a repeating timer switches the vertical speed between
 * two values. _Pos only chooses pos_y, and onFrame writes it to the body with the horizontal part
 * each frame.
 */
#include "game/enemies/FlyEnemy.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemySupport.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void FlyEnemy::onFirstFrame() {
    takeOwn(rb, gameObject());
    player = findHeroObject(world());
    if (auto* sprite = gameObject().getComponent<engine::render::SpriteRenderer>())
        sprite->sortingOrder = kDrawOrder;
    // The first turn now, so the very first frame already rises.
    _Pos();
    // The timer finds the method by name, so the string must match the op in registerType.
    scheduleRepeating("_Pos", kBobPeriod, kBobPeriod);
}

void FlyEnemy::_Pos() {
    // b is read before it flips: the first call gives +2, the next -3. A full 6 s cycle moves 3 *
    // 2 - 3 * 3 = -3 units.
    pos_y = b ? kSinkSpeed : kRiseSpeed;
    b = !b;
}

void FlyEnemy::onFrame() {
    movement = {speed.x * direction.x, kRiseSpeed};
    if (rb) rb->setVelocity({movement.x, pos_y});
}

void FlyEnemy::onBecameInvisible() {
    isActive = false;
    if (enemy) enemy->setActive(false);
    world().destroy(&gameObject());
}

void FlyEnemy::registerType(engine::Registry& r) {
    r.add<FlyEnemy>("FlyEnemy", "game")
        .field("speed", &FlyEnemy::speed)
        .field("direction", &FlyEnemy::direction)
        .field("movement", &FlyEnemy::movement)
        .field("rb", &FlyEnemy::rb)
        .field("isActive", &FlyEnemy::isActive)
        .field("enemy", &FlyEnemy::enemy)
        .field("player", &FlyEnemy::player)
        .field("b", &FlyEnemy::b)
        .field("pos_y", &FlyEnemy::pos_y)
        .op("_Pos", &FlyEnemy::_Pos);
}

}  // namespace bramko
