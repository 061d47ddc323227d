/*
 * Finds the tagged hero once, then mirrors its own object toward him every frame by comparing x
 * positions. The lookup is not repeated, so without a hero on the first frame the facing stays as
 * it is.
 */
#include "game/enemies/EnemyROtate.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/foundation/Names.h"

namespace bramko {

void EnemyROtate::onFirstFrame() {
    takeOwn(rb, gameObject());
    Player = world().findWithTag(tags::Player);
}

void EnemyROtate::onFrame() {
    if (Player) mirrorTowardHero(transform(), Player->transform().position().x, Flip);
}

void EnemyROtate::registerType(engine::Registry& r) {
    r.add<EnemyROtate>("EnemyROtate", "game")
        .field("rb", &EnemyROtate::rb)
        .field("Player", &EnemyROtate::Player)
        .field("isVisible", &EnemyROtate::isVisible)
        .field("Flip", &EnemyROtate::Flip);
}

}  // namespace bramko
