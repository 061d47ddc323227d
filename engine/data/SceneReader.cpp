#include "engine/data/SceneReader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/data/ContentPath.h"

namespace engine::data {
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kObjectKeys = {"name",       "tag",      "layer",  "active",   "transform",
                                              "components", "children", "prefab", "overrides"};
const std::vector<std::string> kTransformKeys = {"position", "rotation", "scale"};

struct ParsedFile {
    std::string fileName;  // as shown in messages: content/scenes/Scene1.json
    ParseResult parsed;
};

std::string joined(const Diagnostics& diag) {
    std::string text = diag.format();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Reads and parses content/<folder>/<name><ext>; problems go to diag.
std::shared_ptr<ParsedFile> readJsonFile(const fs::path& contentRoot, const std::string& name,
                                         const std::string& folder, const std::string& ext, const char* what,
                                         Diagnostics& diag) {
    std::string error;
    std::string shown = (contentRoot / folder / (name + ext)).lexically_normal().string();
    auto file = resolveContentPath(contentRoot / folder, name, ext, &error, what);
    if (!file) {
        diag.error(shown, error);
        return nullptr;
    }
    if (!fs::exists(*file)) {
        diag.error(shown, std::string(what == std::string("scene name") ? "scene" : "resource") + " '" +
                              name + "' does not exist");
        return nullptr;
    }
    auto text = readTextFile(*file, &error);
    if (!text) {
        diag.error(shown, error);
        return nullptr;
    }
    auto pf = std::make_shared<ParsedFile>();
    pf->fileName = shown;
    pf->parsed = JsonNode::parse(*text, pf->fileName);
    if (!pf->parsed) {
        diag.add(*pf->parsed.error);
        return nullptr;
    }
    return pf;
}

std::shared_ptr<ParsedFile> readJsonFile(const fs::path& contentRoot, const std::string& name,
                                         const std::string& folder, const std::string& ext, const char* what,
                                         std::string& error) {
    Diagnostics diag;
    auto file = readJsonFile(contentRoot, name, folder, ext, what, diag);
    if (!file) error = joined(diag);
    return file;
}

// Reads the object trees of one file into the world, as deferred objects (no moments yet).
class TreeReader final : public FieldContext {
public:
    TreeReader(World& world, Diagnostics& diag, Scene& scene, bool prefabMode = false)
        : world_(world), diag_(diag), scene_(scene), prefabMode_(prefabMode) {}

    GameObject* readObject(const JsonNode& n, Transform* parent, GameObject* contextRoot) {
        if (!n.isObject()) {
            diag_.error(n, std::string("expected an object, found ") + std::string(n.describe()));
            return nullptr;
        }
        for (const JsonNode& k : n)
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), k.key()) == kObjectKeys.end())
                diag_.errorAtKey(k,
                                 "objects have no key '" + k.key() + "'" + didYouMean(k.key(), kObjectKeys));

        GameObject* obj = nullptr;
        bool isInstance = false;
        if (const JsonNode* p = n.find("prefab")) {
            if (!p->isString()) {
                diag_.error(*p, "expected a prefab name (a string)");
                return nullptr;
            }
            auto prefab = loadPrefab(*p);
            if (!prefab) return nullptr;
            obj = &world_.instantiateDeferred(*prefab->root, parent, &scene_);
            obj->name = prefab->root->name;
            isInstance = true;
        } else {
            obj = &world_.createObjectDeferred("GameObject", parent, &scene_);
        }
        if (prefabMode_ && !parent) contextRoot = obj;  // in a prefab, paths are from its root
        readHeader(n, *obj);
        if (const JsonNode* comps = n.find("components")) readComponents(*comps, *obj, contextRoot);
        if (isInstance)
            if (const JsonNode* ov = n.find("overrides")) readOverrides(*ov, *obj, contextRoot);
        if (!isInstance && n.find("overrides")) diag_.error(*n.find("overrides"), "overrides need a prefab");
        if (const JsonNode* kids = n.find("children")) {
            if (!kids->isArray())
                diag_.error(
                    *kids, std::string("expected a list of objects, found ") + std::string(kids->describe()));
            else
                for (const JsonNode& k : *kids) readObject(k, &obj->transform(), contextRoot);
        }
        return obj;
    }

    /// Resolves every reference once all objects of the file exist.
    void resolveRefs() {
        for (auto& r : refs_) {
            const JsonNode& at = *r.node;
            Object* target = nullptr;
            GameObject* o = findTarget(r.refValue, r.contextRoot, at);
            if (!o) continue;
            std::string compType =
                r.refValue.contains("component") ? r.refValue["component"].get<std::string>() : "";
            if (!compType.empty()) {
                target = o->getComponent(compType);
                if (!target) {
                    diag_.error(at, "'" + o->path() + "' has no component " + compType);
                    continue;
                }
                if (!r.assign(target)) diag_.error(at, "component " + compType + " does not fit this field");
                continue;
            }
            if (r.assign(o)) continue;
            if (r.assign(&o->transform())) continue;
            bool done = false;
            for (auto& c : o->components())
                if (r.assign(c.get())) {
                    done = true;
                    break;
                }
            if (!done) diag_.error(at, "'" + o->path() + "' has no component of the type this field needs");
        }
        refs_.clear();
        // Checks that need the references (a UI call's operation on its target).
        for (auto& c : checks_) {
            std::vector<std::string> part;
            std::string why = c.check(part);
            if (!why.empty()) diag_.error(descend(*c.node, part), why);
        }
        checks_.clear();
    }

    // FieldContext
    void resolveLater(const Json& refValue, const std::type_info&,
                      std::function<bool(Object*)> assign) override {
        if (refValue.contains("prefab")) {
            // A field of object type may hold a prefab template.
            std::string name = refValue["prefab"].get<std::string>();
            std::string err;
            auto prefab = world_.assets().load<Prefab>(name, err);
            if (!prefab)
                diag_.error(*currentNode_, err);
            else if (!assign(prefab->root))
                diag_.error(*currentNode_, "prefab '" + name + "' does not fit this field");
            return;
        }
        refs_.push_back({currentNode_, refValue, currentContext_, std::move(assign)});
    }
    std::shared_ptr<Asset> loadAsset(const std::type_info& kind, const std::string& path,
                                     std::string& error) override {
        return world_.assets().load(kind, path, error);
    }
    void checkLater(LaterCheck check) override { checks_.push_back({currentNode_, std::move(check)}); }

private:
    struct PendingCheck {
        const JsonNode* node;
        LaterCheck check;
    };

    // The part of n that a check names: member names and list positions; stops where it finds none.
    static const JsonNode& descend(const JsonNode& n, const std::vector<std::string>& part) {
        const JsonNode* at = &n;
        for (const std::string& step : part) {
            const JsonNode* next = nullptr;
            if (at->isArray() && !step.empty() && std::all_of(step.begin(), step.end(), ::isdigit)) {
                std::size_t i = std::stoul(step);
                if (i < at->size()) next = &(*at)[i];
            } else if (at->isObject()) {
                next = at->find(step);
            }
            if (!next) break;
            at = next;
        }
        return *at;
    }

    struct PendingRef {
        const JsonNode* node;
        Json refValue;
        GameObject* contextRoot;
        std::function<bool(Object*)> assign;
    };

    bool readString(const JsonNode& n, std::string& out) {
        if (!n.isString()) {
            diag_.error(n, std::string("expected a string, found ") + std::string(n.describe()));
            return false;
        }
        out = n.asString();
        return true;
    }

    template <class T>
    bool readValue(const JsonNode& n, T& out) {
        std::string err;
        currentNode_ = &n;
        if (FieldTraits<T>::read(n.toNlohmann(), out, *this, err)) return true;
        diag_.error(n, err);
        return false;
    }

    void readHeader(const JsonNode& n, GameObject& obj) {
        if (const JsonNode* v = n.find("name")) readString(*v, obj.name);
        if (const JsonNode* v = n.find("tag")) readString(*v, obj.tag);
        if (const JsonNode* v = n.find("layer")) {
            int layer = 0;
            if (readValue(*v, layer)) {
                if (layer < 0 || layer > 31)
                    diag_.error(*v, "layer " + std::to_string(layer) + " is outside 0..31");
                else
                    obj.setLayer(layer);
            }
        }
        if (const JsonNode* v = n.find("active")) {
            bool on = true;
            if (readValue(*v, on)) obj.setActive(on);
        }
        if (const JsonNode* t = n.find("transform")) {
            if (!t->isObject()) {
                diag_.error(*t, std::string("expected an object, found ") + std::string(t->describe()));
                return;
            }
            Transform& tr = obj.transform();
            for (const JsonNode& k : *t) {
                if (k.key() == "position") {
                    Vec3 p;
                    if (readValue(k, p)) tr.setLocalPosition(p);
                } else if (k.key() == "rotation") {
                    Quat q;
                    if (readValue(k, q)) tr.setLocalRotation(q);
                } else if (k.key() == "scale") {
                    Vec3 s{1, 1, 1};
                    if (k.isArray() && k.size() == 2) s.z = 1;
                    Vec3 v = s;
                    if (readValue(k, v)) {
                        if (k.isArray() && k.size() == 2) v.z = 1;
                        tr.setLocalScale(v);
                    }
                } else {
                    diag_.errorAtKey(
                        k, "transforms have no key '" + k.key() + "'" + didYouMean(k.key(), kTransformKeys));
                }
            }
        }
    }

    void readFields(const JsonNode& n, Component& c, const TypeInfo& type, GameObject* contextRoot,
                    std::initializer_list<const char*> skip) {
        currentContext_ = contextRoot;
        for (const JsonNode& f : n) {
            if (std::any_of(skip.begin(), skip.end(), [&](const char* s) { return f.key() == s; })) continue;
            if (f.key() == "enabled") {
                bool on = true;
                if (readValue(f, on)) {
                    if (c.isBehaviour())
                        static_cast<Behaviour&>(c).setEnabled(on);
                    else
                        diag_.error(f, type.name + " cannot be switched off");
                }
                continue;
            }
            const FieldInfo* info = type.field(f.key());
            if (!info) {
                diag_.errorAtKey(f, type.name + " has no field '" + f.key() + "'" +
                                        didYouMean(f.key(), type.fieldNames()));
                continue;
            }
            std::string err;
            currentNode_ = &f;
            try {
                if (!info->read(c, f.toNlohmann(), *this, err))
                    diag_.error(f, type.name + "." + info->name + ": " + err);
            } catch (const std::exception& e) {
                diag_.error(f, type.name + "." + info->name + ": " + e.what());
            }
        }
    }

    void readComponents(const JsonNode& list, GameObject& obj, GameObject* contextRoot) {
        if (!list.isArray()) {
            diag_.error(list,
                        std::string("expected a list of components, found ") + std::string(list.describe()));
            return;
        }
        for (const JsonNode& c : list) {
            if (!c.isObject()) {
                diag_.error(c, std::string("expected a component, found ") + std::string(c.describe()));
                continue;
            }
            const JsonNode* typeNode = c.find("type");
            if (!typeNode || !typeNode->isString()) {
                diag_.error(c, "a component needs a \"type\"");
                continue;
            }
            const std::string& typeName = typeNode->asString();
            const TypeInfo* type = world_.registry().find(typeName);
            if (!type) {
                diag_.error(*typeNode, "there is no component type '" + typeName + "'" +
                                           didYouMean(typeName, world_.registry().typeNames()));
                continue;
            }
            if (!type->create) {
                diag_.error(*typeNode, "component type '" + typeName + "' cannot be placed on its own");
                continue;
            }
            Component* comp = world_.addComponent(obj, typeName);
            if (comp) readFields(c, *comp, *type, contextRoot, {"type"});
        }
    }

    void readOverrides(const JsonNode& list, GameObject& root, GameObject* contextRoot) {
        if (!list.isArray()) {
            diag_.error(list,
                        std::string("expected a list of overrides, found ") + std::string(list.describe()));
            return;
        }
        for (const JsonNode& o : list) {
            const JsonNode* objPath = o.find("object");
            const JsonNode* comp = o.find("component");
            const JsonNode* fields = o.find("fields");
            if (!comp || !comp->isString() || !fields || !fields->isObject()) {
                diag_.error(o, "an override needs \"component\" (a type name) and \"fields\" (an object)");
                continue;
            }
            GameObject* target = &root;
            if (objPath && objPath->isString() && !objPath->asString().empty()) {
                Transform* t = root.transform().find(objPath->asString());
                if (!t) {
                    diag_.error(*objPath,
                                "prefab '" + root.name + "' has no object '" + objPath->asString() + "'");
                    continue;
                }
                target = &t->gameObject();
            }
            Component* c = target->getComponent(comp->asString());
            if (!c) {
                diag_.error(*comp, "'" + target->path() + "' has no component " + comp->asString());
                continue;
            }
            readFields(*fields, *c, *c->type(), contextRoot, {});
        }
    }

    std::shared_ptr<Prefab> loadPrefab(const JsonNode& nameNode) {
        std::string err;
        auto prefab = world_.assets().load<Prefab>(nameNode.asString(), err);
        if (!prefab) diag_.error(nameNode, err);
        return prefab;
    }

    GameObject* findTarget(const Json& refValue, GameObject* contextRoot, const JsonNode& at) {
        std::string path = refValue["ref"].get<std::string>();
        if (contextRoot) {
            if (path.empty() || path == ".") return contextRoot;
            if (Transform* t = contextRoot->transform().find(path)) return &t->gameObject();
            diag_.error(at, "reference '" + path + "' names no object inside '" + contextRoot->name + "'");
            return nullptr;
        }
        std::string_view p = path;
        if (!p.empty() && p[0] == '/') p.remove_prefix(1);
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        for (GameObject* r : scene_.roots()) {
            if (r->name != first) continue;
            if (slash == std::string_view::npos) return r;
            if (Transform* t = r->transform().find(p.substr(slash + 1))) return &t->gameObject();
        }
        std::vector<std::string> names;
        for (GameObject* r : scene_.roots()) names.push_back(r->name);
        diag_.error(at, "reference '" + path + "' names no object" + didYouMean(std::string(first), names));
        return nullptr;
    }

    World& world_;
    Diagnostics& diag_;
    Scene& scene_;
    std::vector<PendingRef> refs_;
    std::vector<PendingCheck> checks_;
    const JsonNode* currentNode_ = nullptr;
    GameObject* currentContext_ = nullptr;
    bool prefabMode_ = false;
};

// Prefabs that are being read, to refuse one that includes itself.
thread_local std::set<std::string> prefabsInProgress;

std::shared_ptr<Prefab> loadPrefabAsset(World& world, const fs::path& contentRoot, const std::string& name,
                                        Diagnostics& diag) {
    if (prefabsInProgress.count(name)) {
        diag.error((contentRoot / "resources" / (name + ".prefab.json")).string(),
                   "prefab '" + name + "' includes itself");
        return nullptr;
    }
    size_t before = diag.errorCount();
    auto file = readJsonFile(contentRoot, name, "resources", ".prefab.json", "resource path", diag);
    if (!file) return nullptr;
    prefabsInProgress.insert(name);
    TreeReader reader(world, diag, world.templateScene(), true);
    const JsonNode& root = *file->parsed.root;
    GameObject* made = nullptr;
    // The reader's context root must be known before the children read references.
    made = reader.readObject(root, nullptr, nullptr);
    prefabsInProgress.erase(name);
    if (made) {
        // References in a prefab are from its own root; read again with that context if any were set.
        reader.resolveRefs();
    }
    if (diag.errorCount() != before || !made) {
        if (made) world.destroyImmediate(made);
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    prefab->root = made;
    return prefab;
}

// Components that read a part of the scene from files of their own; the roots they add are not walked.
void readParts(World& w, Scene& scene, Diagnostics& diag) {
    std::vector<ReadsWithScene*> readers;
    std::vector<GameObject*> stack(scene.roots().rbegin(), scene.roots().rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components())
            if (auto* r = dynamic_cast<ReadsWithScene*>(c.get())) readers.push_back(r);
        const auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (ReadsWithScene* r : readers) r->readWithScene(w, scene, diag);
}

bool buildScene(World& w, Scene& into, const ParsedFile& file, Diagnostics& diag) {
    size_t before = diag.errorCount();
    TreeReader reader(w, diag, into);
    const JsonNode& root = *file.parsed.root;
    if (!root.isObject()) {
        diag.error(root, "a scene file holds an object with \"objects\"");
        return false;
    }
    for (const JsonNode& k : root)
        if (k.key() != "objects") diag.error(k, "scene files have no key '" + k.key() + "'");
    const JsonNode* objects = root.find("objects");
    if (!objects || !objects->isArray())
        diag.error(objects ? *objects : root, "a scene needs a list \"objects\"");
    else
        for (const JsonNode& o : *objects) reader.readObject(o, nullptr, nullptr);
    readParts(w, into, diag);
    reader.resolveRefs();
    return diag.errorCount() == before;
}

}  // namespace

bool readProjectSettings(const fs::path& contentRoot, ProjectSettings& out, Diagnostics& diag) {
    fs::path file = contentRoot / "project.json";
    std::string err;
    auto text = readTextFile(file, &err);
    if (!text) {
        diag.error(file.string(), err);
        return false;
    }
    auto parsed = JsonNode::parse(*text, file.string());
    if (!parsed) {
        diag.add(*parsed.error);
        return false;
    }
    const JsonNode& root = *parsed.root;
    if (!root.isObject()) {
        diag.error(root, "expected an object");
        return false;
    }
    out = {};
    out.raw = root.toNlohmann();
    if (const JsonNode* bl = root.find("buildList")) {
        if (!bl->isArray())
            diag.error(*bl, "expected a list of scene names");
        else
            for (const JsonNode& s : *bl) {
                if (!s.isString()) {
                    diag.error(s, "expected a scene name");
                    continue;
                }
                std::string perr;
                if (!resolveContentPath(contentRoot / "scenes", s.asString(), ".json", &perr, "scene name")) {
                    diag.error(s, perr);
                    continue;
                }
                out.buildList.push_back(s.asString());
            }
    } else {
        diag.error(root, "project settings need a \"buildList\"");
    }
    if (const JsonNode* st = root.find("startupScene")) {
        if (!st->isString())
            diag.error(*st, "expected a scene name");
        else {
            out.startupScene = st->asString();
            if (!out.startupScene.empty() && std::find(out.buildList.begin(), out.buildList.end(),
                                                       out.startupScene) == out.buildList.end())
                diag.error(*st, "startup scene '" + out.startupScene + "' is not in the build list" +
                                    didYouMean(out.startupScene, out.buildList));
        }
    } else if (!out.buildList.empty()) {
        out.startupScene = out.buildList.front();
    }
    return !diag.hasErrors();
}

void installContent(World& world, const fs::path& contentRoot) {
    world.assets().setContentRoot(contentRoot);
    world.assets().addLoader(typeid(Prefab), "prefab",
                             [&world, contentRoot](AssetStore&, const std::string& path, std::string& error) {
                                 Diagnostics diag;
                                 auto prefab = loadPrefabAsset(world, contentRoot, path, diag);
                                 if (!prefab) error = joined(diag);
                                 return std::shared_ptr<Asset>(prefab);
                             });
    SceneSource source;
    source.prepare = [contentRoot](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        return readJsonFile(contentRoot, name, "scenes", ".json", "scene name", error);
    };
    source.build = [](World& w, Scene& into, const std::shared_ptr<void>& prepared, std::string& error) {
        Diagnostics diag;
        if (buildScene(w, into, *std::static_pointer_cast<ParsedFile>(prepared), diag)) return true;
        error = joined(diag);
        return false;
    };
    world.setSceneSource(std::move(source));
}

Diagnostics validateContent(const fs::path& contentRoot,
                            const std::function<std::unique_ptr<World>()>& makeWorld) {
    Diagnostics all;
    ProjectSettings project;
    readProjectSettings(contentRoot, project, all);
    std::vector<std::string> scenes, prefabs;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentRoot / "scenes", ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            scenes.push_back(fs::relative(it->path(), contentRoot / "scenes").replace_extension().string());
    for (auto it = fs::recursive_directory_iterator(contentRoot / "resources", ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        std::string f = it->path().filename().string();
        const std::string ext = ".prefab.json";
        if (it->is_regular_file() && f.size() > ext.size() && f.ends_with(ext)) {
            std::string rel = fs::relative(it->path(), contentRoot / "resources").string();
            prefabs.push_back(rel.substr(0, rel.size() - ext.size()));
        }
    }
    std::sort(scenes.begin(), scenes.end());
    std::sort(prefabs.begin(), prefabs.end());
    for (const std::string& name : scenes) {
        auto world = makeWorld();
        installContent(*world, contentRoot);
        if (auto file = readJsonFile(contentRoot, name, "scenes", ".json", "scene name", all)) {
            buildScene(*world, world->activeScene(), *file, all);
        }
    }
    for (const std::string& name : prefabs) {
        auto world = makeWorld();
        installContent(*world, contentRoot);
        loadPrefabAsset(*world, contentRoot, name, all);
    }
    return all;
}

namespace {

Json dumpObject(GameObject& o) {
    Json j;
    j["path"] = o.path();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["layer"] = o.layer();
    j["active"] = o.activeInHierarchy();
    j["activeSelf"] = o.activeSelf();
    j["position"] = FieldTraits<Vec3>::write(o.transform().position());
    Json comps = Json::array();
    auto dumpComponent = [](const Component& c) {
        Json cj;
        cj["type"] = std::string(c.typeName());
        cj["enabled"] = c.enabled();
        Json fields = Json::object();
        if (c.type())
            for (const FieldInfo& f : c.type()->fields) {
                try {
                    fields[f.name] = f.write(c);
                } catch (const std::exception& e) {
                    fields[f.name] = std::string("<") + e.what() + ">";
                }
            }
        cj["fields"] = std::move(fields);
        return cj;
    };
    comps.push_back(dumpComponent(o.transform()));
    for (auto& c : o.components()) comps.push_back(dumpComponent(*c));
    j["components"] = std::move(comps);
    return j;
}

}  // namespace

Json dumpWorld(World& world) {
    Json d;
    d["frameCount"] = world.time().frameCount;
    d["time"] = world.time().time;
    d["realTime"] = world.time().unscaledTime;
    d["timeScale"] = world.time().timeScale;
    d["scene"] = world.activeScene().name;
    Json objects = Json::array();
    for (GameObject* o : world.allObjects()) objects.push_back(dumpObject(*o));
    d["objects"] = std::move(objects);
    Json store = Json::object();
    for (auto& [key, value] : world.store().entries()) {
        Json v;
        switch (kindOf(value)) {
            case StoreKind::Int: v = {{"int", std::get<std::int32_t>(value)}}; break;
            case StoreKind::Float: v = {{"float", FieldTraits<float>::write(std::get<float>(value))}}; break;
            case StoreKind::String: v = {{"string", std::get<std::string>(value)}}; break;
        }
        store[key] = std::move(v);
    }
    d["store"] = std::move(store);
    Json modules = Json::object();
    for (auto& s : world.subsystems()) s->dump(modules);
    d["modules"] = std::move(modules);
    return d;
}

}  // namespace engine::data
