#pragma once
// The shipped yard with what the flyer tests add to it: bare objects that carry components set
// from data (a sprite, so that a camera can see them, and a body), and the camera moved by hand.

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "game/player/SkarnHP.h"
#include "tests/game/enemies/EnemyArena.h"
#include "tests/game/walkers/ShippedYard.h"

namespace flyertest {

/// A dot picture and a weightless kinematic body: what a bare flyer needs to be seen and moved.
inline engine::Json seenAndMoved() {
    return engine::Json::array(
        {engine::Json{{"type", "SpriteRenderer"}, {"sprite", "sprites/flyer#walk_0"}},
         engine::Json{{"type", "Body"}, {"bodyType", "Kinematic"}, {"gravityScale", 0}}});
}

/// Fields from data as the arena sets them, and also {"prefab": name} for a template.
class SkyFields : public enemytest::DirectFields {
public:
    explicit SkyFields(engine::World& w) : DirectFields(w), world_(w) {}
    void resolveLater(const engine::Json& ref, const std::type_info& kind,
                      std::function<bool(engine::Object*)> assign) override {
        if (!ref.contains("prefab")) return DirectFields::resolveLater(ref, kind, std::move(assign));
        std::string error;
        auto p = world_.assets().load<engine::Prefab>(ref.at("prefab").get<std::string>(), error);
        if (!p || !assign(p->root)) throw std::runtime_error("no template " + ref.dump() + ": " + error);
    }

private:
    engine::World& world_;
};

struct Sky : walkertest::ShippedYard {
    /// An object at `at` with the listed components ({"type": ..., fields...}), each set as data
    /// would set it, before the object's creation calls.
    engine::GameObject& build(const std::string& name, engine::Vec2 at, const engine::Json& components,
                              engine::Transform* parent = nullptr) {
        engine::GameObject& o = world->createObjectDeferred(name, parent, &world->activeScene());
        o.transform().setPosition({at.x, at.y, 0});
        addTo(o, components);
        if (!parent) world->finishConstruction(o);
        return o;
    }
    void addTo(engine::GameObject& o, const engine::Json& components) {
        SkyFields ctx(*world);
        for (const engine::Json& entry : components) {
            engine::Component* c = world->addComponent(o, entry.at("type").get<std::string>());
            if (!c) throw std::runtime_error("no type " + entry.dump());
            for (auto& item : entry.items()) {
                if (item.key() == "type") continue;
                const engine::FieldInfo* f = c->type()->field(item.key());
                if (!f) throw std::runtime_error("no field " + item.key());
                std::string error;
                if (!f->read(*c, item.value(), ctx, error))
                    throw std::runtime_error(item.key() + ": " + error);
            }
        }
    }
    /// The prefab's template (what a level's {"prefab": name} names).
    engine::GameObject& prefab(const std::string& name) {
        std::string error;
        auto p = world->assets().load<engine::Prefab>(name, error);
        if (!p) throw std::runtime_error(error);
        return *p->root;
    }
    engine::GameObject& hero() { return w().findFirst<bramko::SkarnHP>()->gameObject(); }
    void heroTo(float x) { hero().transform().setPosition({x, 0.6f, 0}); }
    /// Puts the camera's centre at (x, y).
    void cameraTo(engine::Vec3 p) { obj("Main Camera").transform().setPosition({p.x, p.y, -10}); }
    /// Live copies of the template named name (copies are named "<name> (copy)").
    int copiesOf(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : world->allObjects())
            if (o->name == name + " (copy)" && !o->isTemplate() && !o->destroyPending() &&
                o->activeInHierarchy())
                ++n;
        return n;
    }
};

}  // namespace flyertest
