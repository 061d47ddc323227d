#include "game/world/Brick.h"

#include "engine/core/World.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {
constexpr float kDropDelay = 0.5f;  // game seconds from the hero's landing to the fall
constexpr float kLifetime = 2;      // game seconds from the hero's landing to the brick's end
}  // namespace

void Brick::onFirstFrame() { rb = gameObject().getComponent<engine::physics::Body>(); }

void Brick::onCollisionBegin(const engine::Contact& c) {
    if (!c.other || !c.other->compareTag(tags::Player)) return;
    // Every landing asks again; the first destruction ends the brick.
    schedule("DropPlatform", kDropDelay);
    world().destroy(&gameObject(), kLifetime);
}

void Brick::DropPlatform() {
    if (rb) rb->setType(engine::physics::BodyType::Dynamic);
}

void Brick::registerType(engine::Registry& r) {
    r.add<Brick>("Brick", "game").field("rb", &Brick::rb).op("DropPlatform", &Brick::DropPlatform);
}

}  // namespace bramko
