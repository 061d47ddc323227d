/*
 * Answers the two ends of a trigger contact differently. A beginning counts only for an object
 * tagged Player, and sets "take" before requesting the scene; an ending is not filtered by tag, so
 * whatever leaves sets "afterTake" while Take is false.
 */
#include "game/bosses/VorganDead.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/foundation/Names.h"

namespace bramko {

void VorganDead::onFirstFrame() { takeOwn(anim, gameObject()); }

void VorganDead::onTriggerBegin(const engine::Contact& c) {
    if (!c.other || !c.other->compareTag(tags::Player)) return;
    setFlag(anim.get(), "take", true);
    world().loadScene(scene_name);
}

void VorganDead::onTriggerEnd(const engine::Contact&) {
    if (!Take) setFlag(anim.get(), "afterTake", true);
}

void VorganDead::registerType(engine::Registry& r) {
    r.add<VorganDead>("VorganDead", "game")
        .field("scene_name", &VorganDead::scene_name)
        .field("anim", &VorganDead::anim)
        .field("Take", &VorganDead::Take);
}

}  // namespace bramko
