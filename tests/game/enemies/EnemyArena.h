#pragma once
// A small arena for enemy tests: camera, ground and the hero with his health and gun, from this
// folder's fixture content; enemies and projectiles are made in the tests, their fields set through
// the registry as scene data sets them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/Skarn.h"
#include "game/player/SkarnHP.h"
#include "tests/support/GameFixture.h"

namespace enemytest {

/// Sets fields on c from a JSON object as a scene file would: values, asset paths and references
/// ({"ref": "Path"}, optionally with "component") to objects that exist now.
class DirectFields : public engine::FieldContext {
public:
    explicit DirectFields(engine::World& w) : world_(w) {}
    void resolveLater(const engine::Json& ref, const std::type_info&,
                      std::function<bool(engine::Object*)> assign) override {
        engine::GameObject* o = world_.findPath(ref.at("ref").get<std::string>());
        engine::Object* target = o;
        if (o && ref.contains("component")) target = o->getComponent(ref.at("component").get<std::string>());
        ASSERT_TRUE(target) << ref.dump();
        EXPECT_TRUE(assign(target)) << ref.dump();
    }
    std::shared_ptr<engine::Asset> loadAsset(const std::type_info& kind, const std::string& path,
                                             std::string& error) override {
        return world_.assets().load(kind, path, error);
    }

private:
    engine::World& world_;
};

inline std::filesystem::path arenaContent() {
    return std::filesystem::path(BRAMKO_SOURCE_DIR) / "tests/game/enemies/fixtures/content";
}

/// Stands in for a walker or gun that a health component switches off, under the real one's name
/// while the game has no such type; once it has, tests get the real one.
template <int N>
struct Partner : engine::Behaviour {};

template <int N>
void addPartner(engine::Registry& r, const char* name) {
    if (!r.find(name)) r.add<Partner<N>>(name, "tests");
}

inline void registerPartners(engine::Registry& r) {
    addPartner<0>(r, "MashinGun");
    addPartner<1>(r, "BearFire");
    addPartner<2>(r, "EnemyShooting2");
    addPartner<3>(r, "FireMan");
    addPartner<4>(r, "FlyEnemyFire");
    addPartner<5>(r, "Dog");
    addPartner<6>(r, "Fish");
}

struct Arena : testing_support::GameFixture {
    explicit Arena(const std::filesystem::path& content = arenaContent())
        : GameFixture(content, registerPartners) {}

    /// Loads the arena and lets the hero land at x 0.
    void start() {
        load("Arena");
        ASSERT_TRUE(runUntil([&] { return hero().getComponent<bramko::Skarn>()->isOnTheGround(); }));
    }
    /// The picture of the things and projectiles made here.
    std::string sprite = "sprites/dot#a";

    engine::GameObject& hero() { return obj("Hero"); }
    bramko::SkarnHP& heroHp() { return *hero().getComponent<bramko::SkarnHP>(); }
    engine::Vec3 heroAt() { return hero().transform().position(); }

    /// An object with a dot sprite and a box collider; with a body (gravity scale gravity) when body.
    engine::GameObject& thing(const std::string& name, const std::string& tag, engine::Vec2 at,
                              engine::Vec2 size = {1, 1}, bool trigger = false, bool body = false,
                              float gravity = 1) {
        engine::GameObject& o = world->createObject(name);
        o.tag = tag;
        o.transform().setPosition({at.x, at.y, 0});
        add(o, "SpriteRenderer", {{"sprite", sprite}});
        if (body) add(o, "Body", {{"gravityScale", gravity}, {"freezeRotation", true}});
        auto& box = static_cast<engine::physics::BoxCollider&>(add(o, "BoxCollider"));
        box.setSize(size);
        box.setTrigger(trigger);
        return o;
    }

    /// A projectile of the given type at `at`: a small trigger on a weightless body of mass 1.
    engine::GameObject& projectile(const std::string& type, engine::Vec2 at,
                                   const engine::Json& fields = {}) {
        engine::GameObject& o = world->createObject(type);
        o.tag = "Bullet";
        o.transform().setPosition({at.x, at.y, 0});
        add(o, "SpriteRenderer", {{"sprite", sprite}});
        add(o, "Body", {{"gravityScale", 0}, {"mass", 1}, {"freezeRotation", true}});
        add(o, "CircleCollider", {{"isTrigger", true}, {"radius", 0.1}});
        add(o, type, fields);
        return o;
    }

    /// Adds a component by type name and sets its fields as data would.
    engine::Component& add(engine::GameObject& o, const std::string& type, const engine::Json& fields = {}) {
        engine::Component* c = world->addComponent(o, type);
        if (!c) throw std::runtime_error("no type " + type);
        set(*c, fields);
        return *c;
    }
    void set(engine::Component& c, const engine::Json& fields) {
        if (fields.is_null()) return;
        DirectFields ctx(*world);
        for (auto& [key, value] : fields.items()) {
            const engine::FieldInfo* f = c.type()->field(key);
            ASSERT_TRUE(f) << c.typeName() << " has no field " << key;
            std::string error;
            ASSERT_TRUE(f->read(c, value, ctx, error)) << c.typeName() << "." << key << ": " << error;
        }
    }
    template <class T>
    T& get(engine::GameObject& o) {
        T* c = o.getComponent<T>();
        if (!c) throw std::runtime_error("no component on " + o.name);
        return *c;
    }
};

/// Collects log lines of a level or above while it lives.
struct LogLines {
    std::vector<std::string> lines;
    int id;
    explicit LogLines(engine::log::Level min = engine::log::Level::Info) {
        id = engine::log::addSink([this, min](engine::log::Level l, std::string_view s) {
            if (l >= min) lines.emplace_back(s);
        });
    }
    ~LogLines() { engine::log::removeSink(id); }
    bool has(std::string_view part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace enemytest
