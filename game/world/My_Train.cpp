/*
 * Starts hidden and waits for the hero's touch, which shows the train, lets onFrame move it and
 * schedules its destruction. can_run gates the movement.
 */
#include "game/world/My_Train.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/Names.h"

namespace bramko {

// Hides only the sprite and the first child. The object itself stays active, so it can still take
// the trigger that starts it.
void My_Train::show(bool on) {
    if (auto* r = gameObject().getComponent<engine::render::SpriteRenderer>()) r->setEnabled(on);
    if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(on);
}

void My_Train::onFirstFrame() { show(false); }

void My_Train::onTriggerBegin(const engine::Contact& c) {
    if (!c.other || !c.other->compareTag(tags::Player)) return;
    can_run = true;
    show(true);
    world().destroy(&gameObject(), kLifetime);
}

void My_Train::onFrame() {
    if (!can_run) return;
    // Scaled by frame time: a 0.02 s frame moves it 0.14 units, about 14 over its 2 seconds.
    transform().translate(transform().right() * (kSpeed * world().time().frameTime));
}

void My_Train::registerType(engine::Registry& r) {
    r.add<My_Train>("My_Train", "game").field("can_run", &My_Train::can_run);
}

}  // namespace bramko
