/*
 * Turns the objects of a parsed TiledMap into scene objects. Placer::run works in passes: it makes
 * the objects, applies their properties, applies their parents, and last lets MapFields resolve
 * the references it queued while fields were read. The passes are separate because a property may
 * name an object that comes later in the map. Faults go to one shared Diagnostics together with
 * the JSON node they belong to, and work goes on with the next item. The map must outlive the run,
 * since both queues point into it.
 */
#include "engine/tilemap/MapObjects.h"

#include <fmt/format.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data/ContentPath.h"

namespace engine::tilemap {

using data::Diagnostics;
using data::JsonNode;

namespace {

const std::vector<std::string> kObjectProperties = {"tag", "layer", "active", "parent"};

// Field types whose data is a string as it stands; other types read a string as JSON text.
bool takesPlainString(const std::string& typeName) {
    return typeName == "string" || typeName == "enum" || typeName == "asset";
}

// Paths read "Root/Child/Leaf", with an optional slash in front. Several roots may share the first
// name: one that lacks the rest of the path is passed over and the next is tried, while for a bare
// name the first such root is taken. Null when nothing matches.
GameObject* findInScene(const Scene& scene, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : scene.roots()) {
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Resolves the references that map properties hold once every object exists.
class MapFields final : public FieldContext {
public:
    MapFields(World& w, const Scene& scene, Diagnostics& diag) : world_(w), scene_(scene), diag_(diag) {}

    const JsonNode* at = nullptr;  // the value being read, for messages

    void resolveLater(const Json& refValue, const std::type_info&,
                      std::function<bool(Object*)> assign) override {
        // The node is copied from `at` now, because `at` will have moved on by the time resolve
        // runs. Whoever calls a field's read must therefore set `at` first, or a message would
        // point at another value.
        pending_.push_back({at, refValue, std::move(assign)});
    }
    std::shared_ptr<Asset> loadAsset(const std::type_info& kind, const std::string& path,
                                     std::string& error) override {
        return world_.assets().load(kind, path, error);
    }

    // An entry holds either "prefab" with a prefab's name or "ref" with a path, the latter
    // optionally narrowed by "component". A false from assign means that the target does not suit
    // the field, and it is reported here.
    void resolve() {
        for (Pending& p : pending_) {
            if (p.ref.contains("prefab")) {
                std::string err;
                auto prefab = world_.assets().load<Prefab>(p.ref["prefab"].get<std::string>(), err);
                if (!prefab)
                    diag_.error(*p.at, err);
                else if (!p.assign(prefab->root))
                    diag_.error(*p.at, "that prefab does not fit this field");
                continue;
            }
            std::string path = p.ref["ref"].get<std::string>();
            GameObject* o = findInScene(scene_, path);
            if (!o) {
                std::vector<std::string> names;
                for (GameObject* r : scene_.roots()) names.push_back(r->name);
                diag_.error(*p.at, fmt::format("'{}' names no object of the scene or the map{}", path,
                                               data::didYouMean(path, names)));
                continue;
            }
            // A named component is the only candidate: when it does not fit, nothing else on the
            // object is tried.
            if (p.ref.contains("component")) {
                std::string type = p.ref["component"].get<std::string>();
                Component* c = o->getComponent(type);
                if (!c)
                    diag_.error(*p.at, fmt::format("'{}' has no component {}", o->path(), type));
                else if (!p.assign(c))
                    diag_.error(*p.at, fmt::format("component {} does not fit this field", type));
                continue;
            }
            // Without a component name, assign decides what the reference means: it is offered the
            // object, then the transform, then the components in their order, until it accepts
            // one.
            if (p.assign(o) || p.assign(&o->transform())) continue;
            bool done = false;
            for (auto& c : o->components())
                if ((done = p.assign(c.get()))) break;
            if (!done)
                diag_.error(*p.at,
                            fmt::format("'{}' has no component of the type this field needs", o->path()));
        }
        pending_.clear();
    }

private:
    struct Pending {
        const JsonNode* at;
        Json ref;
        std::function<bool(Object*)> assign;
    };
    World& world_;
    const Scene& scene_;
    Diagnostics& diag_;
    std::vector<Pending> pending_;
};

class Placer {
public:
    Placer(World& w, Scene& scene, const TiledMap& map, Vec3 origin, float tileSize, Diagnostics& diag)
        : world_(w),
          scene_(scene),
          map_(map),
          origin_(origin),
          tileSize_(tileSize),
          diag_(diag),
          fields_(w, scene, diag) {}

    std::vector<GameObject*> run() {
        for (const MapLayer& layer : map_.layers)
            for (const MapObject& o : layer.objects)
                if (GameObject* made = place(o, layer)) placed_.push_back({&o, made});
        for (auto& [o, made] : placed_) setProperties(*o, *made);
        for (auto& [o, made] : placed_) setParent(*o, *made);
        fields_.resolve();
        // What construction must finish: each object that no other placed object holds.
        std::vector<GameObject*> out;
        for (auto& p : placed_) {
            bool held = false;
            // Walks up the whole chain of parents, not just one step. With A under B under C, all
            // three placed, only C is returned; an object hung under one that was in the scene
            // before is returned itself.
            for (Transform* t = p.second->transform().parent(); t && !held; t = t->parent())
                for (auto& q : placed_) held = held || q.second == &t->gameObject();
            if (!held) out.push_back(p.second);
        }
        return out;
    }

private:
    // A name that does not resolve to a content path simply counts as no prefab. The error text is
    // dropped, so that place can go on to try the same name as a component type.
    bool prefabExists(const std::string& name) {
        std::string err;
        auto file = data::resolveContentPath(world_.assets().contentRoot() / "resources", name,
                                             ".prefab.json", &err, "prefab name");
        std::error_code ec;
        return file && std::filesystem::is_regular_file(*file, ec);
    }

    // The class decides what is made: no class gives an empty object, a prefab wins over a
    // component type of the same name, and an unknown class is an error. Null means that there is
    // no object for the later passes to work on.
    GameObject* place(const MapObject& o, const MapLayer& layer) {
        double cx = 0, cy = 0;
        o.centre(cx, cy);
        // Layer offsets are in map pixels like the object's centre, so they are added before the
        // conversion to world units.
        Vec2 at = mapToWorld(map_, origin_, tileSize_, cx + layer.offsetX, cy + layer.offsetY);
        std::string name = o.name.empty() ? o.kind : o.name;
        GameObject* made = nullptr;
        if (o.kind.empty()) {
            // A named point or area with no class: an empty object to hang things on or to refer to.
            if (o.name.empty()) return nullptr;
            made = &world_.createObjectDeferred(name, nullptr, &scene_);
        } else if (prefabExists(o.kind)) {
            std::string err;
            auto prefab = world_.assets().load<Prefab>(o.kind, err);
            if (!prefab) {
                diag_.error(*o.kindNode, err);
                return standIn(name);
            }
            made = &world_.instantiateDeferred(*prefab->root, nullptr, &scene_);
        } else if (const TypeInfo* type = world_.registry().find(o.kind); type && type->create) {
            made = &world_.createObjectDeferred(name, nullptr, &scene_);
            Component* c = world_.addComponent(*made, o.kind);
            if (c && o.isRectangle()) setSize(*c, o);
        } else {
            diag_.error(*o.kindNode, fmt::format("there is no prefab or component type '{}'{}", o.kind,
                                                 data::didYouMean(o.kind, world_.registry().typeNames())));
            return standIn(name);
        }
        made->name = name;
        // The map only supplies x and y; the depth the object already has, for instance from its
        // prefab, is kept.
        float z = made->transform().position().z;
        made->transform().setPosition({at.x, at.y, z});
        return made;
    }

    // An empty object under the name of one that could not be made: the load fails for that one fault,
    // not again for every reference to it.
    GameObject* standIn(const std::string& name) {
        // The object stays in the scene, where findInScene can meet it by name, but the null
        // result keeps it out of placed_: no properties are set on it.
        world_.createObjectDeferred(name, nullptr, &scene_);
        return nullptr;
    }

    // A rectangle drawn for a collider or zone gives it its size.
    void setSize(Component& c, const MapObject& o) {
        // Only a field named size of type Vec2 is filled; a component without one is left as it
        // is, without a message.
        const FieldInfo* f = c.type() ? c.type()->field("size") : nullptr;
        if (!f || f->typeName != std::string("Vec2")) return;
        // With tiles of 16 x 16 pixels and a tileSize of 1, a rectangle of 48 x 32 pixels becomes
        // 3 x 2 units.
        float w = float(o.width / map_.tileWidth) * tileSize_;
        float h = float(o.height / map_.tileHeight) * tileSize_;
        std::string err;
        fields_.at = o.at;
        if (!f->read(c, Json::array({w, h}), fields_, err)) diag_.error(*o.at, err);
    }

    void setProperties(const MapObject& o, GameObject& made) {
        for (const MapProperty& p : o.properties) {
            if (p.name.find('.') == std::string::npos) {
                setObjectProperty(p, made);
                continue;
            }
            // The last dot splits off the field and the last slash the component.
            // "Turret/Barrel/Gun.power" gives the field "power", the object path "Turret/Barrel"
            // below the placed object, and the component "Gun". Without a slash the component is
            // sought on the placed object itself.
            size_t dot = p.name.rfind('.');
            std::string target = p.name.substr(0, dot), field = p.name.substr(dot + 1);
            GameObject* holder = &made;
            if (size_t slash = target.rfind('/'); slash != std::string::npos) {
                Transform* t = made.transform().find(target.substr(0, slash));
                if (!t) {
                    diag_.error(*p.nameNode,
                                fmt::format("'{}' has no object '{}'", made.name, target.substr(0, slash)));
                    continue;
                }
                holder = &t->gameObject();
                target = target.substr(slash + 1);
            }
            Component* c = holder->getComponent(target);
            if (!c) {
                std::vector<std::string> have;
                for (auto& k : holder->components()) have.emplace_back(k->typeName());
                diag_.error(*p.nameNode, fmt::format("'{}' has no component {}{}", holder->path(), target,
                                                     data::didYouMean(target, have)));
                continue;
            }
            setField(p, *c, field);
        }
    }

    // Handles names without a dot, which address the object and not a component. "parent" passes
    // through without a message, because setParent deals with it in a later pass.
    void setObjectProperty(const MapProperty& p, GameObject& made) {
        const JsonNode& v = *p.value;
        if (p.name == "tag") {
            if (v.isString())
                made.tag = v.asString();
            else
                diag_.error(v, "tag: expected a string");
        } else if (p.name == "layer") {
            int layer = 0;
            if (!data::readInt(v, layer, diag_, "layer")) return;
            if (layer < 0 || layer > 31)
                diag_.error(v, fmt::format("layer {} is outside 0..31", layer));
            else
                made.setLayer(layer);
        } else if (p.name == "active") {
            bool on = true;
            if (data::readBool(v, on, diag_, "active")) made.setActive(on);
        } else if (p.name != "parent") {
            diag_.errorAtKey(
                *p.nameNode,
                fmt::format("map objects have no property '{}' (set fields as Component.field){}", p.name,
                            data::didYouMean(p.name, kObjectProperties)));
        }
    }

    void setField(const MapProperty& p, Component& c, const std::string& field) {
        const TypeInfo& type = *c.type();
        // Handled ahead of the type's registered fields, because it goes through setEnabled, which
        // only behaviours have.
        if (field == "enabled") {
            bool on = true;
            if (!data::readBool(*p.value, on, diag_, p.name)) return;
            if (c.isBehaviour())
                static_cast<Behaviour&>(c).setEnabled(on);
            else
                diag_.error(*p.value, type.name + " cannot be switched off");
            return;
        }
        const FieldInfo* info = type.field(field);
        if (!info) {
            diag_.error(*p.nameNode, fmt::format("{} has no field '{}'{}", type.name, field,
                                                 data::didYouMean(field, type.fieldNames())));
            return;
        }
        Json value;
        if (!valueFor(p, *info, value)) return;
        std::string err;
        fields_.at = p.value;
        // A value of the wrong shape can make the JSON conversion throw. Caught here, it costs a
        // message for this one property and the rest of the map is still placed.
        try {
            if (!info->read(c, value, fields_, err))
                diag_.error(*p.value, fmt::format("{}: {}", p.name, err));
        } catch (const std::exception& e) {
            diag_.error(*p.value, fmt::format("{}: {}", p.name, e.what()));
        }
    }

    // The property's value as scene data would give it to the field.
    bool valueFor(const MapProperty& p, const FieldInfo& info, Json& out) {
        const JsonNode& v = *p.value;
        if (p.type == "color") {
            // Tiled writes #AARRGGBB (or #RRGGBB); scene data reads #RRGGBBAA.
            std::string s = v.isString() ? v.asString() : "";
            // "#80FF0000" has 9 characters: substr(3) is "FF0000" and substr(1, 2) is "80", which
            // gives "#FF000080". "#FF0000" has 7 and goes through unchanged.
            if (s.size() == 9) s = "#" + s.substr(3) + s.substr(1, 2);
            out = s;
            return true;
        }
        if (p.type == "object") {
            // Tiled stores 0 for an object property that is not set, hence the null below. A value
            // that is no integer becomes -1 and ends in the error, and ids are compared with
            // INT32_MAX before they are narrowed to int.
            std::int64_t id = v.isInteger() ? v.asInt64() : -1;
            if (id == 0) {
                out = nullptr;
                return true;
            }
            const MapObject* target = id > 0 && id <= INT32_MAX ? map_.objectById(int(id)) : nullptr;
            if (!target) {
                diag_.error(v, fmt::format("{}: no map object has the id {}", p.name, id));
                return false;
            }
            // References are looked up by name, not by id, so this must choose the name just as
            // place does: the object's own, or its class when it has none.
            out = Json{{"ref", target->name.empty() ? target->kind : target->name}};
            return true;
        }
        if (!v.isString() || takesPlainString(info.typeName)) {
            out = v.toNlohmann();
            return true;
        }
        const std::string& s = v.asString();
        // A ref field takes a bare path: "Door/Hinge" becomes {"ref": "Door/Hinge"} and an empty
        // string becomes null. Only text that starts with '{' is parsed as JSON, which allows a
        // component to be named as well.
        if (info.typeName == "ref" && (s.empty() || s.front() != '{')) {
            out = s.empty() ? Json(nullptr) : Json{{"ref", s}};
            return true;
        }
        auto parsed = JsonNode::parse(s, "");
        if (!parsed) {
            diag_.error(v, fmt::format("{}: expected {} written as JSON (such as \"[1, 2]\"), found \"{}\"",
                                       p.name, info.typeName, data::printable(s)));
            return false;
        }
        out = parsed.root->toNlohmann();
        return true;
    }

    void setParent(const MapObject& o, GameObject& made) {
        for (const MapProperty& p : o.properties) {
            if (p.name != "parent") continue;
            std::string name;
            if (p.type == "object" && p.value->isInteger()) {
                const MapObject* target =
                    map_.objectById(int(std::clamp<std::int64_t>(p.value->asInt64(), 0, INT32_MAX)));
                if (target) name = target->name;
            } else if (p.value->isString()) {
                name = p.value->asString();
            }
            GameObject* parent = name.empty() ? nullptr : findInScene(scene_, name);
            // An object hung under itself or under one of its own descendants would close a loop
            // in the hierarchy, so such a parent is refused with the same message as a name that
            // was not found.
            if (!parent || parent == &made || parent->transform().isChildOf(made.transform())) {
                diag_.error(*p.value,
                            fmt::format("parent: '{}' names no other object of the scene or the map", name));
                continue;
            }
            made.transform().setParent(&parent->transform(), true);
        }
    }

    World& world_;
    Scene& scene_;
    const TiledMap& map_;
    Vec3 origin_;
    float tileSize_;
    Diagnostics& diag_;
    MapFields fields_;
    // In map order. The first pointer leads into map_'s layers, so those vectors must not change
    // during the run.
    std::vector<std::pair<const MapObject*, GameObject*>> placed_;
};

}  // namespace

// Map y grows downwards and world y upwards, hence the subtraction. With tiles of 16 x 16 pixels,
// a tileSize of 2 and the origin at (10, 5), pixel (24, 8) lands at (13, 4). Each axis divides by
// its own tile side, so tiles that are not square in pixels still cover a square in the world.
Vec2 mapToWorld(const TiledMap& map, Vec3 origin, float tileSize, double px, double py) {
    return {origin.x + float(px / map.tileWidth * tileSize),
            origin.y - float(py / map.tileHeight * tileSize)};
}

std::vector<GameObject*> placeMapObjects(World& world, Scene& scene, const TiledMap& map, Vec3 origin,
                                         float tileSize, Diagnostics& diag) {
    return Placer(world, scene, map, origin, tileSize, diag).run();
}

}  // namespace engine::tilemap
