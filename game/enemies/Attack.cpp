#include "game/enemies/Attack.h"

#include "engine/core/World.h"
#include "game/enemies/Fish.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {
// By its name, not its tag: the hero's object is named so.
bool isNamedPlayer(const engine::Contact& c) { return c.other && c.other->name == tags::Player; }
}  // namespace

void Attack::onTriggerBegin(const engine::Contact& c) {
    if (isNamedPlayer(c)) Fish::setIsAttacking(world(), true);
}

void Attack::onTriggerEnd(const engine::Contact& c) {
    if (isNamedPlayer(c)) Fish::setIsAttacking(world(), false);
}

void Attack::registerType(engine::Registry& r) { r.add<Attack>("Attack", "game"); }

}  // namespace bramko
