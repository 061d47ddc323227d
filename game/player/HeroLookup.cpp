/*
 * Finds components by registered name or by class, so callers can reach the hero without knowing
 * which kind of health component the scene uses.
 */
#include "game/player/HeroLookup.h"

#include "game/player/SkarnHP.h"

namespace bramko {

engine::Component* findFirstOfType(const engine::World& w, std::string_view typeName) {
    // An unregistered name ends the search before any object is looked at.
    if (!w.registry().find(typeName)) return nullptr;
    for (engine::GameObject* o : w.allObjects()) {
        if (o->destroyPending() || !o->activeInHierarchy() || o->isTemplate()) continue;
        engine::Component* c = o->getComponent(typeName);
        if (c && c->enabled()) return c;
    }
    return nullptr;
}

engine::GameObject* findHeroObject(const engine::World& w) {
    if (auto* hp = w.findFirst<SkarnHP>()) return &hp->gameObject();
    if (auto* plane = findFirstOfType(w, "PlaneHP")) return &plane->gameObject();
    return nullptr;
}

std::optional<int> registeredHp(const engine::Component& c) {
    const engine::FieldInfo* f = c.type() ? c.type()->field("hp") : nullptr;
    if (!f) return std::nullopt;
    engine::Json v = f->write(c);
    // A value that is not a whole number counts as no hit points instead of being converted.
    if (!v.is_number_integer()) return std::nullopt;
    return v.get<int>();
}

}  // namespace bramko
