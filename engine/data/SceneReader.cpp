/*
 * Builds live objects in a World from JSON scene and prefab files, reads the project settings,
 * checks a content folder, and dumps a running world back to JSON. A file is parsed into a
 * JsonNode tree, which TreeReader walks depth first, creating deferred objects and filling their
 * fields. References and checks that depend on them are queued during the walk and settled by
 * resolveRefs afterwards, since a reference may name an object further down. A nested prefab goes
 * through the world's asset store, whose loader, set by installContent, comes back here with a
 * reader of its own. Problems gather in a Diagnostics, and success means that its error count did
 * not grow.
 */
#include "engine/data/SceneReader.h"

#include <fmt/format.h>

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

// The keys readObject accepts, and the pool for its spelling suggestions. A key handled there but
// not listed here would be reported as unknown even though it took effect.
const std::vector<std::string> kObjectKeys = {"name",       "tag",      "layer",  "active",   "transform",
                                              "components", "children", "prefab", "overrides"};
// Used just for suggestions; the keys that are accepted are the branches in readHeader, so the two
// have to change together.
const std::vector<std::string> kTransformKeys = {"position", "rotation", "scale"};

// Owns the parsed tree. TreeReader queues raw pointers to its nodes, so a ParsedFile must stay
// alive until resolveRefs has run.
struct ParsedFile {
    std::string fileName;  // as shown in messages: content/scenes/Scene1.json
    ParseResult parsed;
};

// Drops one trailing newline so that the text can be carried as a plain error string: "a\nb\n"
// becomes "a\nb".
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
    // Built before the name is resolved, so that a refused name still has a path to be reported
    // under. Root "content", folder "scenes", name "Scene1" and ext ".json" give
    // content/scenes/Scene1.json.
    std::string shown = (contentRoot / folder / (name + ext)).lexically_normal().string();
    auto file = resolveContentPath(contentRoot / folder, name, ext, &error, what);
    if (!file) {
        diag.error(shown, error);
        return nullptr;
    }
    if (!fs::exists(*file)) {
        // Wrapping the literal in std::string makes this compare the characters; two const char
        // pointers would be compared by address.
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

// The same read for callers that carry errors as one string. On success error keeps whatever it
// held.
std::shared_ptr<ParsedFile> readJsonFile(const fs::path& contentRoot, const std::string& name,
                                         const std::string& folder, const std::string& ext, const char* what,
                                         std::string& error) {
    Diagnostics diag;
    auto file = readJsonFile(contentRoot, name, folder, ext, what, diag);
    if (!file) error = joined(diag);
    return file;
}

// Counts root and everything below it with an explicit stack instead of recursion. A root with two
// children, one of which has a child of its own, gives 4.
std::size_t hierarchySize(const GameObject& root) {
    std::size_t n = 0;
    std::vector<const Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        ++n;
        for (const Transform* c : t->children()) stack.push_back(c);
    }
    return n;
}

// Reads the object trees of one file into the world, as deferred objects (no moments yet).
// A strict reader (validate) also turns what asset loaders only log (a missing sound, a picture drawn
// as a placeholder) into errors at the value that named the asset; any reader turns a setter's
// refusal into an error at the refused value.
class TreeReader final : public FieldContext {
public:
    // The world, diagnostics and scene are held by reference and must outlive the reader. One
    // reader serves one file, because the object count, the failed prefabs and the queued
    // references are kept per reader.
    TreeReader(World& world, Diagnostics& diag, Scene& scene, const std::string& fileName, bool strict,
               bool prefabMode = false)
        : world_(world),
          diag_(diag),
          scene_(scene),
          fileName_(fileName),
          strict_(strict),
          prefabMode_(prefabMode) {}

    // Makes one object and then its children, so a parent exists before anything is attached to
    // it. The steps run in a fixed order: create or instantiate, header, components, overrides,
    // children. Null means that nothing was made for this node; the reason is in diag_, given here
    // or, for the object limit, when the limit was first passed.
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
            // Returns at once, so the components, overrides and children written on a failed
            // instance are not read and produce no follow-up errors.
            if (!prefab) return placeholderFor(n, *p, parent);
            // The whole prefab is counted before it is copied, so the limit stops a huge instance
            // before it is built.
            if (!countObjects(hierarchySize(*prefab->root), *p)) return nullptr;
            obj = &world_.instantiateDeferred(*prefab->root, parent, &scene_);
            // The instance starts with the name of the prefab's root object; a "name" key replaces
            // it in readHeader.
            obj->name = prefab->root->name;
            isInstance = true;
        } else {
            if (!countObjects(1, n)) return nullptr;
            obj = &world_.createObjectDeferred("GameObject", parent, &scene_);
        }
        // Scene objects keep a null context, which makes findTarget search from the scene roots.
        // In a prefab the first object becomes the context and is handed down unchanged to its
        // components, overrides and children, also through nested instances.
        if (prefabMode_ && !parent) contextRoot = obj;  // in a prefab, paths are from its root
        readHeader(n, *obj);
        // Added components come before the overrides, so an override can also name a component
        // that this instance has just gained.
        if (const JsonNode* comps = n.find("components")) readComponents(*comps, *obj, contextRoot);
        if (isInstance)
            if (const JsonNode* ov = n.find("overrides")) readOverrides(*ov, *obj, contextRoot);
        if (!isInstance && n.find("overrides")) diag_.error(*n.find("overrides"), "overrides need a prefab");
        // An instance may have extra children just like a plain object. The result of each call is
        // dropped, so a bad child does not keep its siblings from being read.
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
    void quietAboutMissingRoots() { quietAboutMissingRoots_ = true; }

    // Call this after the last readObject and while the parsed tree is still alive. References go
    // first and checks second, since a check may look at what a reference has just set. Both
    // queues end up empty, and lines logged on the way are flushed last.
    void resolveRefs() {
        for (auto& r : refs_) {
            const JsonNode& at = *r.node;
            Object* target = nullptr;
            GameObject* o = findTarget(r.refValue, r.contextRoot, at);
            if (!o || insideBroken(*o)) continue;
            // With "component" the reference asks for exactly that type on the target, and no
            // other candidate is tried if it is absent or does not fit.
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
            // Without a component type the field decides: assign returns false when the type does
            // not fit. The object is offered first, then its transform, then its components in
            // order, and the first one taken wins. A field that accepts two of the components
            // therefore gets the earlier one.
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
            // The check fills part with the steps from the field's value to the bad spot, and
            // descend turns them into the node that carries the line and column.
            std::vector<std::string> part;
            std::string why = c.check(part);
            if (!why.empty()) diag_.error(descend(*c.node, part), why);
        }
        checks_.clear();
        flushStray();
    }

    // FieldContext
    void resolveLater(const Json& refValue, const std::type_info&,
                      std::function<bool(Object*)> assign) override {
        // A prefab template does not depend on the other objects of this file, so it is loaded and
        // assigned at once instead of being queued.
        if (refValue.contains("prefab")) {
            // A field of object type may hold a prefab template.
            std::string name = refValue["prefab"].get<std::string>();
            std::string err;
            auto prefab = world_.assets().load<Prefab>(name, err);
            if (!prefab)
                diag_.addReport(*currentNode_, err);
            else if (!assign(prefab->root))
                diag_.error(*currentNode_, "prefab '" + name + "' does not fit this field");
            return;
        }
        // The node and the context are stored now because the next field overwrites both. The JSON
        // value is copied because readField passes in a temporary that is gone once the field has
        // been read.
        refs_.push_back({currentNode_, refValue, currentContext_, std::move(assign)});
    }
    std::shared_ptr<Asset> loadAsset(const std::type_info& kind, const std::string& path,
                                     std::string& error) override {
        // Empties the watch before loading, so that the lines taken afterwards come from the
        // loader alone and are not mistaken for a setter's refusal.
        std::vector<std::string> before = watch_.take();  // lines of the field read so far
        auto asset = world_.assets().load(kind, path, error);
        std::vector<std::string> logged = watch_.take();
        // Without strict the loader's lines are left out of the report, but they have still been
        // taken from the watch, so readField does not see them as refusals.
        if (strict_)
            for (const std::string& line : logged) diag_.addReport(*currentNode_, line, fieldLabel_ + ": ");
        // The earlier lines belong to the field and go back in line for readField, which reports
        // them as refusals.
        for (std::string& line : before) pending_.push_back(std::move(line));
        if (!asset) {
            // The loader's own report names its file and place; keep it whole and let the field add
            // nothing of its own.
            diag_.addReport(*currentNode_, error, fieldLabel_ + ": ");
            error.clear();
            // Tells readField that this failure is already in diag_. Without it the same field
            // would get a second error with an empty text.
            reported_ = true;
        }
        return asset;
    }
    // The check is tied to the field being read now, which is where descend will start from.
    void checkLater(LaterCheck check) override { checks_.push_back({currentNode_, std::move(check)}); }

private:
    // A check to run once references are set, with the value of the field that asked for it.
    struct PendingCheck {
        const JsonNode* node;
        LaterCheck check;
    };

    // The part of n that a check names: member names and list positions; stops where it finds none.
    static const JsonNode& descend(const JsonNode& n, const std::vector<std::string>& part) {
        // Follows the steps as far as they lead and returns the last node reached, so an error
        // still lands on the nearest enclosing value. For a list of 5, step "2" gives its third
        // element, while step "9" stays on the list itself.
        const JsonNode* at = &n;
        for (const std::string& step : part) {
            const JsonNode* next = nullptr;
            // std::stoul throws on text without digits. The test for an empty step is needed
            // because all_of is true for an empty range.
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

    // A reference waiting for its target. A null contextRoot means that the path starts at the
    // scene roots; otherwise it starts at that object.
    struct PendingRef {
        const JsonNode* node;
        Json refValue;
        GameObject* contextRoot;
        std::function<bool(Object*)> assign;
    };

    // Reads a value that belongs to the object itself and not to a component field. currentNode_
    // is set first because the read gets this reader as its context and may call back into it.
    template <class T>
    bool readValue(const JsonNode& n, T& out, std::string_view what) {
        std::string err;
        currentNode_ = &n;
        if (FieldTraits<T>::read(n.toNlohmann(), out, *this, err)) return true;
        diag_.error(n, fmt::format("{}: {}", what, err));
        return false;
    }

    // Every key here is optional. One that is absent or refused leaves the object as it was, which
    // for an instance means the value that came from the prefab.
    void readHeader(const JsonNode& n, GameObject& obj) {
        if (const JsonNode* v = n.find("name")) data::readString(*v, obj.name, diag_);
        if (const JsonNode* v = n.find("tag")) data::readString(*v, obj.tag, diag_);
        if (const JsonNode* v = n.find("layer")) {
            int layer = 0;
            if (data::readInt(*v, layer, diag_, "layer")) {
                // Both ends are allowed: 0 and 31 are set, while -1 and 32 are reported and the
                // old layer stays.
                if (layer < 0 || layer > 31)
                    diag_.error(*v, "layer " + std::to_string(layer) + " is outside 0..31");
                else
                    obj.setLayer(layer);
            }
        }
        if (const JsonNode* v = n.find("active")) {
            bool on = true;
            if (data::readBool(*v, on, diag_, "active")) obj.setActive(on);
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
                    if (data::readVec3(k, p, diag_, "position")) tr.setLocalPosition(p);
                } else if (k.key() == "rotation") {
                    Quat q;
                    if (readValue(k, q, "rotation")) tr.setLocalRotation(q);
                } else if (k.key() == "scale") {
                    Vec3 v;
                    if (data::readVec3(k, v, diag_, "scale")) {
                        // Depth counts as given when the list has exactly three entries or the
                        // object has a "z". A scale of [2, 3] therefore becomes (2, 3, 1), while
                        // [2, 3, 0] keeps its 0.
                        if (!(k.isArray() ? k.size() == 3 : k.find("z") != nullptr))
                            v.z = 1;  // flat things keep depth 1
                        tr.setLocalScale(v);
                    }
                } else {
                    diag_.errorAtKey(
                        k, "transforms have no key '" + k.key() + "'" + didYouMean(k.key(), kTransformKeys));
                }
            }
        }
    }

    // Applies the members of n to c in source order. It serves a component's own keys, its
    // "fields" object and the overrides; skip holds the keys that belong to the surrounding
    // format. A bad member is reported and passed over, so one run shows the problems of the
    // others too.
    void readFields(const JsonNode& n, Component& c, const TypeInfo& type, GameObject* contextRoot,
                    std::initializer_list<const char*> skip) {
        // resolveLater copies this into the queued reference, so it has to be set before the first
        // field is read.
        currentContext_ = contextRoot;
        for (const JsonNode& f : n) {
            if (std::any_of(skip.begin(), skip.end(), [&](const char* s) { return f.key() == s; })) continue;
            // Taken before the type's own fields are looked up, so in all three uses of this
            // method "enabled" means the switch of a behaviour, and a field of that name cannot be
            // reached.
            if (f.key() == "enabled") {
                bool on = true;
                if (data::readBool(f, on, diag_, "enabled")) {
                    // The cast is valid just because isBehaviour was asked first; other components
                    // have no such switch and get an error.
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
            readField(f, c, type, *info);
        }
    }

    // Entries stand alone: one with a missing, unknown or unplaceable type is reported and
    // skipped, and the following ones are still added.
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
            // A registered type without a create function is known to the registry but cannot be
            // added from a file.
            if (!type->create) {
                diag_.error(*typeNode, "component type '" + typeName + "' cannot be placed on its own");
                continue;
            }
            Component* comp = world_.addComponent(obj, typeName);
            // No error is added here for a null result. In a strict reader, lines logged during
            // the call reach the report through the next flushStray.
            if (!comp) continue;
            // Both names belong to the component entry itself; without skipping them they would be
            // reported as unknown fields.
            readFields(c, *comp, *type, contextRoot, {"type", "fields"});
            // A field whose name the component's own keys cannot carry (one called "type") is written
            // under "fields", as the world dump writes every field.
            if (const JsonNode* fields = c.find("fields")) {
                // Nothing is skipped on this second pass, which is what lets a field called "type"
                // be set.
                if (fields->isObject())
                    readFields(*fields, *comp, *type, contextRoot, {});
                else
                    diag_.error(*fields, std::string("expected \"fields\" to be an object, found ") +
                                             std::string(fields->describe()));
            }
        }
    }

    void readOverrides(const JsonNode& list, GameObject& root, GameObject* contextRoot) {
        if (!list.isArray()) {
            diag_.error(list,
                        std::string("expected a list of overrides, found ") + std::string(list.describe()));
            return;
        }
        for (const JsonNode& o : list) {
            // find returns null on a node that is not an object, so an entry such as 5 is caught
            // by the test below without a kind check of its own.
            const JsonNode* objPath = o.find("object");
            const JsonNode* comp = o.find("component");
            const JsonNode* fields = o.find("fields");
            if (!comp || !comp->isString() || !fields || !fields->isObject()) {
                diag_.error(o, "an override needs \"component\" (a type name) and \"fields\" (an object)");
                continue;
            }
            // A missing or empty "object" means the root of the instance; otherwise the path is
            // looked up from that root, not from the scene.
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
            // The context is that of the file holding the override, not the instance. A reference
            // in a scene's override is therefore searched from the scene roots, and one in a
            // prefab from that outer prefab's root.
            readFields(*fields, *c, *c->type(), contextRoot, {});
        }
    }

    std::shared_ptr<Prefab> loadPrefab(const JsonNode& nameNode) {
        // A prefab that failed once in this file fails again the same way: say it once, and do not
        // build it again for every instance.
        if (failedPrefabs_.count(nameNode.asString())) return nullptr;
        std::string err;
        auto prefab = world_.assets().load<Prefab>(nameNode.asString(), err);
        if (!prefab) {
            diag_.addReport(nameNode, err);
            failedPrefabs_.insert(nameNode.asString());
        }
        return prefab;
    }

    GameObject* findTarget(const Json& refValue, GameObject* contextRoot, const JsonNode& at) {
        std::string path = refValue["ref"].get<std::string>();
        // With a context the path is relative to it: an empty path or "." is the context itself,
        // and anything else must be found below it.
        if (contextRoot) {
            if (path.empty() || path == ".") return contextRoot;
            if (Transform* t = contextRoot->transform().find(path)) return &t->gameObject();
            if (brokenOnTheWay(contextRoot->transform(), path)) return nullptr;
            diag_.error(at, "reference '" + path + "' names no object inside '" + contextRoot->name + "'");
            return nullptr;
        }
        // The leading slash is optional. "/Level/Door/Handle" is split into the root name "Level"
        // and the rest "Door/Handle"; a path without a further slash, such as "Level", names the
        // root itself.
        std::string_view p = path;
        if (!p.empty() && p[0] == '/') p.remove_prefix(1);
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        // Roots may share a name, so a path that fails below one of them is tried below the next
        // with the same name before it counts as missing.
        for (GameObject* r : scene_.roots()) {
            if (r->name != first) continue;
            if (slash == std::string_view::npos) return r;
            if (Transform* t = r->transform().find(p.substr(slash + 1))) return &t->gameObject();
            if (broken_.count(r) || brokenOnTheWay(r->transform(), p.substr(slash + 1))) return nullptr;
        }
        if (quietAboutMissingRoots_) return nullptr;
        std::vector<std::string> names;
        for (GameObject* r : scene_.roots()) names.push_back(r->name);
        diag_.error(at, "reference '" + path + "' names no object" + didYouMean(std::string(first), names));
        return nullptr;
    }

    // Stands in for an instance whose prefab failed, so that references into it stay quiet: the
    // prefab's own errors say what is wrong.
    GameObject* placeholderFor(const JsonNode& n, const JsonNode& prefabName, Transform* parent) {
        if (!countObjects(1, n)) return nullptr;
        GameObject* o = &world_.createObjectDeferred(prefabName.asString(), parent, &scene_);
        if (const JsonNode* v = n.find("name"); v && v->isString()) o->name = v->asString();
        broken_.insert(o);
        return o;
    }

    // True when a step of path below from names a stand-in: what it would hold cannot be checked.
    bool brokenOnTheWay(const Transform& from, std::string_view path) const {
        // Tries the leading parts of the path from short to long: for "a/b/c" it looks up "a" and
        // then "a/b". The full path is left out because callers come here after that lookup has
        // failed.
        if (broken_.count(&from.gameObject())) return true;
        for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
             slash = path.find('/', slash + 1))
            if (const Transform* t = from.find(path.substr(0, slash)))
                if (broken_.count(&t->gameObject())) return true;
        return false;
    }

    bool insideBroken(const GameObject& o) const {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (broken_.count(&t->gameObject())) return true;
        return false;
    }

    // Adds n to the running total and tells whether the objects may be made. A total equal to the
    // limit still passes. Once it is exceeded, tooMany_ stays set, so the error appears once and
    // later requests are refused quietly.
    bool countObjects(std::size_t n, const JsonNode& at) {
        if (tooMany_) return false;
        objectsMade_ += n;
        if (objectsMade_ <= kMaxObjectsPerLoad) return true;
        diag_.error(at,
                    fmt::format("reading this file would make more than {} objects (prefabs that nest too "
                                "deep or too wide)",
                                kMaxObjectsPerLoad));
        tooMany_ = true;
        return false;
    }

    // Reads one field value; a setter that refuses the value logs why, and that becomes the error.
    void readField(const JsonNode& f, Component& c, const TypeInfo& type, const FieldInfo& info) {
        std::string err;
        // The callbacks loadAsset, resolveLater and checkLater use this state to know which field
        // they serve, so it must be in place before info.read runs.
        currentNode_ = &f;
        reported_ = false;
        fieldLabel_ = type.name + "." + info.name;
        // Clears out lines logged before this field, which would otherwise be reported as refusals
        // of its value.
        flushStray();
        bool ok = false;
        // A reader that throws is treated like one that returns false: the exception's text
        // becomes the error and the remaining fields are still read.
        try {
            ok = info.read(c, f.toNlohmann(), *this, err);
        } catch (const std::exception& e) {
            err = e.what();
        }
        // When loadAsset has reported the failure, its message already names the field and the
        // file, so nothing is added.
        if (!ok && !reported_) diag_.error(f, type.name + "." + info.name + ": " + err);
        // Joins the lines put aside by loadAsset with those logged since, in the order they were
        // logged, and leaves pending_ empty for the next field. This runs even when ok is true,
        // because a setter can log a refusal while the read itself succeeds.
        std::vector<std::string> refused = std::move(pending_);
        for (std::string& line : watch_.take()) refused.push_back(std::move(line));
        for (const std::string& line : refused)
            diag_.error(f,
                        fmt::format("{}.{}: {} was refused: {}", type.name, info.name, valueText(f), line));
    }

    // Lines logged outside any field (an object's own checks): a strict reader reports them on the file.
    void flushStray() {
        // The lines are taken in both modes. A reader that is not strict drops them here, so that
        // they do not stick to the field read next.
        std::vector<std::string> lines = watch_.take();
        if (strict_)
            for (const std::string& line : lines) diag_.addReport(fileName_, line);
    }

    static std::string valueText(const JsonNode& f) {
        std::string text = f.toNlohmann().dump();
        // Longer text is cut to 37 bytes plus three dots, 40 in total. Escaping comes after the
        // cut, so control characters can still make the result longer.
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return printable(text);
    }

    World& world_;
    Diagnostics& diag_;
    Scene& scene_;
    std::string fileName_;
    bool strict_ = false;
    LogWatch watch_;
    // Lines the current field logged before it loaded an asset, kept apart from the loader's own.
    std::vector<std::string> pending_;
    // Type and field name joined by a dot, put in front of asset reports.
    std::string fieldLabel_;
    bool reported_ = false;
    std::set<const GameObject*> broken_;
    std::set<std::string> failedPrefabs_;
    bool quietAboutMissingRoots_ = false;  // a part of the scene failed to load
    // Includes the objects inside instantiated prefabs, not just the nodes of this file. A nested
    // prefab's own file is counted by its own reader.
    std::size_t objectsMade_ = 0;
    bool tooMany_ = false;
    std::vector<PendingRef> refs_;
    std::vector<PendingCheck> checks_;
    // The value being read, as a pointer into the parsed tree; queued references and checks copy
    // it.
    const JsonNode* currentNode_ = nullptr;
    GameObject* currentContext_ = nullptr;
    bool prefabMode_ = false;
};

// Prefabs that are being read, to refuse one that includes itself.
thread_local std::set<std::string> prefabsInProgress;

// Builds the prefab as a template in the world's template scene and hands it out only if reading
// it added no error. References are resolved even after other errors, so that one load reports
// both kinds.
std::shared_ptr<Prefab> loadPrefabAsset(World& world, const fs::path& contentRoot, const std::string& name,
                                        bool strict, Diagnostics& diag) {
    // Nested prefabs load while the outer one is still being read on the same thread. If A holds B
    // and B holds A, the second request for A finds its name here and stops the endless recursion.
    if (prefabsInProgress.count(name)) {
        diag.error((contentRoot / "resources" / (name + ".prefab.json")).string(),
                   "prefab '" + name + "' includes itself");
        return nullptr;
    }
    // diag may already hold errors of other files, as it does in validateContent, so the test
    // below compares counts instead of asking for zero.
    size_t before = diag.errorCount();
    auto file = readJsonFile(contentRoot, name, "resources", ".prefab.json", "resource path", diag);
    if (!file) return nullptr;
    // Must precede readObject, since that is where nested prefabs are loaded. The name is removed
    // right after it, so that later loads of the same prefab are not refused.
    prefabsInProgress.insert(name);
    TreeReader reader(world, diag, world.templateScene(), file->fileName, strict, true);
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
        // Removes the half-built template, which would otherwise stay in the template scene.
        if (made) world.destroyImmediate(made);
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    prefab->root = made;
    return prefab;
}

// Components that read a part of the scene from files of their own; the roots they add are not walked.
void readParts(World& w, Scene& scene, Diagnostics& diag) {
    // The readers are collected first and called afterwards, because a call may add objects and so
    // change the lists being walked.
    std::vector<ReadsWithScene*> readers;
    // The stack hands out its last entry first, so roots and children are pushed in reverse. Roots
    // A and B are pushed as B, A and visited as A with all its children, then B.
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

// Fills into from a parsed file and returns true when no error was added. On false the objects
// made so far stay in the scene; nothing is rolled back here.
bool buildScene(World& w, Scene& into, const ParsedFile& file, bool strict, Diagnostics& diag) {
    size_t before = diag.errorCount();
    TreeReader reader(w, diag, into, file.fileName, strict);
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
    // Parts are read after the file's own objects and before the references, so that a reference
    // may name an object a part has added. The count taken here tells the errors of the parts from
    // those before them.
    size_t beforeParts = diag.errorCount();
    readParts(w, into, diag);
    // A part that failed (a broken map) leaves its objects out; what names them would only repeat that.
    if (diag.errorCount() != beforeParts) reader.quietAboutMissingRoots();
    // Runs even after earlier errors, so that bad references show up in the same report.
    reader.resolveRefs();
    return diag.errorCount() == before;
}

}  // namespace

// Returns true when no error was added. out is untouched if the file cannot be read or parsed or
// is not an object; after that it is reset and filled as far as the data allows, even when the
// result is false.
bool readProjectSettings(const fs::path& contentRoot, ProjectSettings& out, Diagnostics& diag,
                         const std::vector<ProjectSection>& sections) {
    size_t before = diag.errorCount();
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
        diag.error(root,
                   std::string("project settings are an object, found ") + std::string(root.describe()));
        return false;
    }
    out = {};
    // Keeps the whole document, which is what projectSection later takes its sections from.
    out.raw = root.toNlohmann();
    std::vector<std::string> known = {"buildList", "startupScene"};
    for (const ProjectSection& s : sections) known.push_back(s.name);
    for (const JsonNode& k : root) {
        auto section = std::find_if(sections.begin(), sections.end(),
                                    [&](const ProjectSection& s) { return s.name == k.key(); });
        // A key with a section reader goes to that reader. Unknown keys are reported just when the
        // caller passed sections, since with an empty list there is nothing to judge them by.
        if (section != sections.end())
            section->read(k, diag);
        else if (!sections.empty() && std::find(known.begin(), known.end(), k.key()) == known.end())
            diag.errorAtKey(
                k, "project settings have no section '" + k.key() + "'" + didYouMean(k.key(), known));
    }
    // Stays false when the build list is missing or not a list, so that the startup scene is not
    // blamed as well for being absent from it.
    bool listRead = false;
    if (const JsonNode* bl = root.find("buildList")) {
        listRead = bl->isArray();
        if (!bl->isArray())
            diag.error(*bl,
                       std::string("expected a list of scene names, found ") + std::string(bl->describe()));
        else
            for (const JsonNode& s : *bl) {
                if (!s.isString()) {
                    diag.error(s, std::string("expected a scene name, found ") + std::string(s.describe()));
                    continue;
                }
                std::string perr;
                auto scene =
                    resolveContentPath(contentRoot / "scenes", s.asString(), ".json", &perr, "scene name");
                if (!scene) {
                    diag.error(s, perr);
                    continue;
                }
                // With an error code the query does not throw for a missing file; the status is
                // then neither folder nor regular file and ends in the second error.
                std::error_code ec;
                auto status = fs::status(*scene, ec);
                if (fs::is_directory(status))
                    diag.error(s, fmt::format("scene '{}' is a folder, not a scene file ({})",
                                              printable(s.asString()), scene->lexically_normal().string()));
                else if (!fs::is_regular_file(status))
                    diag.error(s, fmt::format("scene '{}' does not exist (no file {})",
                                              printable(s.asString()), scene->lexically_normal().string()));
                // A scene whose file is missing has been reported but still joins the list, so
                // naming it as startup scene does not cause a second error.
                out.buildList.push_back(s.asString());
            }
    } else {
        diag.error(root, "project settings need a \"buildList\"");
    }
    if (const JsonNode* st = root.find("startupScene")) {
        if (!st->isString())
            diag.error(*st, std::string("expected a scene name, found ") + std::string(st->describe()));
        else {
            out.startupScene = st->asString();
            if (listRead && !out.startupScene.empty() &&
                std::find(out.buildList.begin(), out.buildList.end(), out.startupScene) ==
                    out.buildList.end())
                diag.error(*st, "startup scene '" + out.startupScene + "' is not in the build list" +
                                    didYouMean(out.startupScene, out.buildList));
        }
    } else if (!out.buildList.empty()) {
        // Without a "startupScene" key the first entry is used: ["Menu", "Level1"] starts with
        // "Menu". With an empty list it stays empty.
        out.startupScene = out.buildList.front();
    }
    return diag.errorCount() == before;
}

// Returns one section as a positioned node, or null when the settings are not an object or lack
// the name. The node comes from parsing the dumped settings again, so its line and column count in
// that text and not in the project file; its path is what still fits.
std::shared_ptr<const JsonNode> projectSection(const ProjectSettings& project, std::string_view name) {
    if (!project.raw.is_object() || !project.raw.contains(name)) return nullptr;
    auto parsed = JsonNode::parse(project.raw.dump(), "project.json");
    const JsonNode* section = parsed.root ? parsed.root->find(name) : nullptr;
    if (!section) return nullptr;
    // The aliasing constructor points at the section but shares ownership of the root.
    return std::shared_ptr<const JsonNode>(parsed.root, section);  // keeps the whole tree alive
}

// Prints the path of each problem and leaves out line and column, which for nodes from
// projectSection would not match the file.
void logSectionProblems(const Diagnostics& diag) {
    for (const Diagnostic& d : diag.items())
        log::write(d.severity == Diagnostic::Severity::Error ? log::Level::Error : log::Level::Warning,
                   fmt::format("project.json: {}: {}", d.path, d.message));
}

// Connects a world to its content folder and must run before scenes or prefabs are loaded through
// it. The prefab loader keeps a reference to world, so it must not be called after the world is
// gone; the folder and strict are copied because the callbacks outlive this call.
void installContent(World& world, const fs::path& contentRoot, bool strict) {
    world.assets().setContentRoot(contentRoot);
    world.assets().addLoader(
        typeid(Prefab), "prefab",
        [&world, contentRoot, strict](AssetStore&, const std::string& path, std::string& error) {
            // Each load collects its own problems and passes them on as one string, which the
            // outer reader then adds at the value that named the prefab.
            Diagnostics diag;
            auto prefab = loadPrefabAsset(world, contentRoot, path, strict, diag);
            if (!prefab) error = joined(diag);
            return std::shared_ptr<Asset>(prefab);
        });
    SceneSource source;
    // The first half of a scene load reads and parses without touching a world. Its result is
    // passed on as an untyped pointer.
    source.prepare = [contentRoot](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        return readJsonFile(contentRoot, name, "scenes", ".json", "scene name", error);
    };
    source.build = [strict](World& w, Scene& into, const std::shared_ptr<void>& prepared,
                            std::string& error) {
        Diagnostics diag;
        // The cast relies on prepared being what the prepare function above returned; a pointer to
        // anything else would be misread.
        if (buildScene(w, into, *std::static_pointer_cast<ParsedFile>(prepared), strict, diag)) return true;
        error = joined(diag);
        return false;
    };
    world.setSceneSource(std::move(source));
}

namespace {

// Every file under root/folder whose name ends in suffix, as names relative to that folder without
// the suffix, sorted.
std::vector<std::string> filesOfKind(const fs::path& root, const std::string& folder,
                                     const std::string& suffix) {
    std::vector<std::string> names;
    fs::path base = folder.empty() ? root : root / folder;
    std::error_code ec;
    // A folder that does not exist sets ec and gives an empty list, not an error. A failure while
    // stepping ends the walk and keeps the names found up to then.
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::end(it); it.increment(ec)) {
        std::string f = it->path().filename().string();
        std::error_code fileEc;
        // The length test drops a file called just ".json", whose name would be empty without the
        // suffix.
        if (f.size() <= suffix.size() || !f.ends_with(suffix) || it->is_directory(fileEc)) continue;
        std::string rel = fs::relative(it->path(), base).generic_string();
        // With suffix ".prefab.json", the file enemies/Bat.prefab.json yields "enemies/Bat", with
        // forward slashes on every platform.
        names.push_back(rel.substr(0, rel.size() - suffix.size()));
    }
    // Directory order is unspecified; sorting gives reports the same order on each run.
    std::sort(names.begin(), names.end());
    return names;
}

// What a load logged without being asked (outside any reader's own watch) belongs to the file loaded.
void reportLogged(LogWatch& watch, const std::string& file, Diagnostics& diag) {
    for (const std::string& line : watch.take()) diag.addReport(file, line);
}

}  // namespace

// Loads the settings, the scenes, the prefabs and the extra kinds and gathers the problems of all
// of them instead of stopping at the first. Scenes and prefabs get a new world per file, so one
// cannot lean on objects or assets left by another; the files of an extra kind share one world.
Diagnostics validateContent(const fs::path& contentRoot,
                            const std::function<std::unique_ptr<World>()>& makeWorld,
                            const std::vector<ProjectSection>& sections,
                            const std::vector<ContentKind>& kinds) {
    Diagnostics all;
    ProjectSettings project;
    {
        LogWatch watch;
        readProjectSettings(contentRoot, project, all, sections);
        reportLogged(watch, (contentRoot / "project.json").string(), all);
    }
    auto shown = [&](const std::string& folder, const std::string& name, const std::string& suffix) {
        return (contentRoot / folder / (name + suffix)).lexically_normal().string();
    };
    for (const std::string& name : filesOfKind(contentRoot, "scenes", ".json")) {
        auto world = makeWorld();
        installContent(*world, contentRoot, true);
        // Opened after the world has been set up, so that lines logged during the setup are not
        // charged to this file.
        LogWatch watch;
        if (auto file = readJsonFile(contentRoot, name, "scenes", ".json", "scene name", all))
            buildScene(*world, world->activeScene(), *file, true, all);
        reportLogged(watch, shown("scenes", name, ".json"), all);
    }
    for (const std::string& name : filesOfKind(contentRoot, "resources", ".prefab.json")) {
        auto world = makeWorld();
        installContent(*world, contentRoot, true);
        LogWatch watch;
        loadPrefabAsset(*world, contentRoot, name, true, all);
        reportLogged(watch, shown("resources", name, ".prefab.json"), all);
    }
    for (const ContentKind& kind : kinds) {
        auto world = makeWorld();
        installContent(*world, contentRoot, true);
        for (const std::string& name : filesOfKind(contentRoot, kind.folder, kind.suffix)) {
            std::string file = shown(kind.folder, name, kind.suffix);
            LogWatch watch;
            std::string error;
            // A loader may fail without giving a reason, so a general text stands in for an empty
            // one.
            if (!kind.load(*world, name, error))
                all.addReport(file, error.empty() ? "could not be loaded" : error);
            reportLogged(watch, file, all);
        }
    }
    return all;
}

namespace {

// Writes one object with its transform and components. "active" takes the parents into account,
// while "activeSelf" is the object's own switch.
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
        // A component without type information still appears, with an empty "fields" object.
        if (c.type())
            for (const FieldInfo& f : c.type()->fields) {
                // A field that throws while being written is recorded as its message in angle
                // brackets, so one failure does not cost the whole dump.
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

// Takes a snapshot of the clock, the objects, the store and the subsystems as one JSON value.
Json dumpWorld(World& world) {
    Json d;
    d["frameCount"] = world.time().frameCount;
    d["time"] = world.time().time;
    d["realTime"] = world.time().realTime;
    d["timeScale"] = world.time().timeScale;
    d["scene"] = world.activeScene().name;
    Json objects = Json::array();
    for (GameObject* o : world.allObjects()) objects.push_back(dumpObject(*o));
    d["objects"] = std::move(objects);
    Json store = Json::object();
    for (auto& [key, value] : world.store().entries()) {
        Json v;
        // The value is wrapped in an object that names its type, so that an integer 1, written as
        // {"int": 1}, stays distinct from a float 1.
        switch (kindOf(value)) {
            case StoreKind::Int: v = {{"int", std::get<std::int32_t>(value)}}; break;
            case StoreKind::Float: v = {{"float", FieldTraits<float>::write(std::get<float>(value))}}; break;
            case StoreKind::String: v = {{"string", std::get<std::string>(value)}}; break;
        }
        store[key] = std::move(v);
    }
    d["store"] = std::move(store);
    Json modules = Json::object();
    // The subsystems write into the same object, so each needs keys of its own to keep from
    // overwriting another's.
    for (auto& s : world.subsystems()) s->dump(modules);
    d["modules"] = std::move(modules);
    return d;
}

}  // namespace engine::data
