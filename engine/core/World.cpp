/*
 * Runs a game world: it creates, copies, finds and destroys objects, tells components of the
 * moments in their life, and steps scheduled operations, coroutine sequences and scene loads.
 * runFrame is the hub: physics steps, frame calls, scheduled operations and sequences come first,
 * then queued destructions and scene switches, then drawing. A component's moment may create or
 * destroy other objects, so removed entries become empty slots, loops that call into components go
 * by index, and compactLists closes the gaps later. Destroyed objects stay allocated until the
 * outermost DestroyBatch ends, and a live block tells whoever kept a pointer whether its target
 * still exists.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Store.h"

namespace engine {

// One operation scheduled by name. The owner pointer may be followed only while live->object is
// set, because entries are not removed when their owner goes; runInvokes drops them later.
struct World::Invoke {
    Behaviour* owner;
    std::shared_ptr<LiveBlock> live;
    const OpInfo* op;
    // Game time, compared with time_.time, so a time scale of zero holds the call back.
    double due;
    float interval;  // < 0: once
    // Cancelling sets this mark and erases nothing, since the cancel may come from an operation
    // that runInvokes is calling while it walks the list.
    bool cancelled = false;
};

// One started coroutine and its place in its owner's linked list. Once finished it stays in the
// world's list until the end of the frame, so indexes and references held by a running pass remain
// good.
struct RunningSequence {
    Behaviour* owner;
    std::shared_ptr<LiveBlock> live;
    Task::Handle root;
    SequenceId id;
    // The owner's other sequences: the owner finds its own without a search through all of them.
    RunningSequence* previousOfOwner = nullptr;
    RunningSequence* nextOfOwner = nullptr;
    // Makes unlinkSequence harmless when called twice, as happens when a sequence is stopped
    // during its own step and ended afterwards.
    bool linked = false;
    bool finished = false;
    // Its step is running (maybe with other sequences' steps nested inside). It cannot be freed then:
    // a stop marks it, and it ends when control comes back to it.
    bool resuming = false;
    bool stopRequested = false;

    // The state lives inside the coroutine frame, so it may not be read once destroyFrame has run;
    // runSequences tests finished first for this reason.
    WaitState& wait() { return root.promise().ownWait; }
    // May not be called while the coroutine is executing, since that would free the frame under
    // it; callers test resuming first. Clearing the handle makes a second call harmless.
    void destroyFrame() {
        if (root) root.destroy();
        root = {};
        finished = true;
    }
};

// Holds back the freeing of destroyed objects for as long as one of these is open. Batches nest:
// when switchScene opens one and destroyObject another, the depth goes 1, 2, 1, 0, and the objects
// are freed at the 0 alone, so pointers collected by the outer code stay readable.
class World::DestroyBatch {
public:
    explicit DestroyBatch(World& w) : world_(w) { ++world_.destroyBatchDepth_; }
    ~DestroyBatch() {
        if (--world_.destroyBatchDepth_ == 0) world_.endDestroyBatch();
    }
    DestroyBatch(const DestroyBatch&) = delete;
    DestroyBatch& operator=(const DestroyBatch&) = delete;

private:
    World& world_;
};

// The three scenes exist from the start, so code that picks a scene finds one without a null
// check. The persistent scene holds what surviveSceneLoads moves there, and switchScene leaves it
// alone.
World::World(const Registry& registry)
    : registry_(registry),
      store_(std::make_unique<Store>()),
      activeScene_(std::make_unique<Scene>()),
      persistentScene_(std::make_unique<Scene>()),
      templateScene_(std::make_unique<Scene>()) {
    persistentScene_->name = "SurvivesLoads";
    persistentScene_->persistent = true;
    templateScene_->name = "Templates";
    templateScene_->templates = true;
}

World::~World() {
    {
        Scope in(*this);
        // From here on newObject and instantiateImpl throw, so a destruction moment cannot add
        // objects to a world that is going away.
        tearingDown_ = true;
        // Destroy every object with its moments, so components can let go of what they hold. Indexing:
        // nothing can be made now, and what is destroyed leaves an empty slot.
        DestroyBatch batch(*this);
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i].get();
            // Children are passed over because destroying their root takes them along, in the
            // parent-first order that destroyObject keeps.
            if (!o || o->transform().parent() || o->dying_) continue;
            // One object's failure is logged and the loop goes on, so the others still get their
            // destruction moments.
            try {
                destroyObject(*o);
            } catch (const std::exception& e) {
                log::error("destroying '{}' with the world failed: {}", o->name, e.what());
            }
        }
    }
    // Sequences still in the list lose their coroutine frames here, with whatever locals those
    // hold.
    for (auto& s : sequences_) s->destroyFrame();
    sequences_.clear();
    // Subsystems go after the objects because forget calls componentDestroyed on them for the
    // components that are destroyed above.
    subsystems_.clear();
    if (current_ == this) current_ = nullptr;  // a scope naming it outlives it
}

// The store must not be null: switchScene and quit call flush on it without a test. Replacing it
// does not flush the old one here.
void World::setStore(std::unique_ptr<Store> s) { store_ = std::move(s); }

// Reads the component's object for its path, so the component must still exist when this is
// called.
void World::reportFailure(const Component& c, const char* moment, const char* what) {
    log::error("{} on '{}' failed in {}: {}", c.typeName(), c.gameObject().path(), moment, what);
}

// ---- objects

GameObject& World::newObject(std::string name, Scene& scene, bool deferred) {
    if (tearingDown_)
        throw std::logic_error(fmt::format("'{}' cannot be made: the world is being torn down", name));
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& o = *obj;
    // The index is the object's slot in objects_. destroyObject uses it to reach the slot without
    // a search, and compactLists rewrites it whenever objects move.
    o.createIndex_ = objects_.size();
    o.scene_ = &scene;
    // Stays set on a deferred object until finishConstruction clears it, which lets a whole tree
    // be filled in before its moments run.
    o.constructing_ = deferred;
    objects_.push_back(std::move(obj));
    // A new object starts as a root of its scene, even when a parent is to follow; cloneTree takes
    // its children out of this list itself.
    scene.roots_.push_back(&o);
    o.refreshActive(true);
    return o;
}

// A given parent decides the scene, so that a tree does not spread over two scenes; without one
// the object goes to the active scene.
GameObject& World::createObject(std::string name, Transform* parent) {
    GameObject& o = newObject(std::move(name), parent ? *parent->gameObject().scene() : *activeScene_, false);
    if (parent) o.transform().setParent(parent, false);
    return o;
}

// The parent's scene wins over the scene argument, which wins over the active scene. The caller
// has to end with finishConstruction on the root, or the object stays marked as under
// construction.
GameObject& World::createObjectDeferred(std::string name, Transform* parent, Scene* scene) {
    Scene& s = parent ? *parent->gameObject().scene() : (scene ? *scene : *activeScene_);
    GameObject& o = newObject(std::move(name), s, true);
    if (parent) o.transform().setParent(parent, false);
    return o;
}

// Clears the mark on the whole tree before the one refresh from the root. Done object by object, a
// creation moment could meet relatives that still count as unfinished.
void World::finishConstruction(GameObject& root) {
    std::function<void(GameObject&)> clear = [&](GameObject& o) {
        o.constructing_ = false;
        for (Transform* c : o.transform().children()) clear(c->gameObject());
    };
    clear(root);
    Transform* p = root.transform().parent();
    root.refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

// Adding is idempotent: the search keeps an object from being listed twice, which would make loops
// over the roots visit it twice. Removing an object that is not listed does nothing.
void World::setRoot(GameObject& o, bool isRoot) {
    auto& roots = o.scene_->roots_;
    if (isRoot) {
        if (std::find(roots.begin(), roots.end(), &o) == roots.end()) roots.push_back(&o);
    } else {
        std::erase(roots, &o);
    }
}

// Returns null, with a logged error, for an unknown type name or for a type that has no create
// function; the object is unchanged then.
Component* World::addComponent(GameObject& o, std::string_view typeName) {
    const TypeInfo* t = registry_.find(typeName);
    if (!t) {
        log::error("{}: there is no component type '{}'", o.path(), typeName);
        return nullptr;
    }
    if (!t->create) {
        log::error("{}: component type '{}' cannot be created on its own", o.path(), typeName);
        return nullptr;
    }
    auto c = t->create();
    // Set before attaching, because frameMomentsOf reads the type as soon as the component starts
    // to run.
    c->type_ = t;
    Component* raw = c.get();
    o.attach(std::move(c), typeid(void));
    return raw;
}

// Subsystems hear of the component even when its object is inactive. Its creation moment then
// waits until objectActiveChanged finds the object active for the first time.
void World::componentAttached(Component& c) {
    for (auto& s : subsystems_) s->componentAdded(*this, c);
    if (!c.object_->activeInHierarchy()) return;  // created at first activation
    // Marked before the call, so that if onCreate switches the object off and on again,
    // objectActiveChanged does not create the component a second time.
    c.created_ = true;
    // Taken before the moment runs, since c itself may be gone afterwards while the shared block
    // can still be asked.
    auto live = c.liveBlock();
    guarded(c, "creation", [&] { c.onCreate(); });
    if (live->object) updateRunning(c);  // onCreate may have destroyed it
}

void World::behaviourEnabledChanged(Behaviour& b) { updateRunning(b); }

namespace {

// What the registry knows of the component's own class; a class it does not know (or a subclass of
// a registered one) may override anything.
unsigned frameMomentsOf(const Component& c) {
    const TypeInfo* t = c.type();
    return t && t->cppType == std::type_index(typeid(c)) ? t->frameMoments : kEveryFrameMoment;
}

}  // namespace

// The one place where a component changes between running and not running. It runs only while
// created, enabled, on an active object and not dying; if the answer has not changed nothing
// happens, so enabling and disabling moments strictly alternate.
void World::updateRunning(Component& c) {
    bool should = c.created_ && c.enabled_ && c.object_->activeInHierarchy() && !c.dying_;
    if (should == c.running_) return;
    // Stored before the moments below, so a nested call made from onEnable or onDisable compares
    // against the new state and does not repeat the change.
    c.running_ = should;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (should) {
        if (b) {
            // Each slot number is the position the behaviour is about to take, which lets it be
            // removed later without a search.
            c.runSlot_ = int(running_.size());
            running_.push_back(b);
            const unsigned moments = frameMomentsOf(c);
            // Bit m of the mask stands for list m: a mask of 5 (binary 101) enters the behaviour
            // in lists 0 and 2 and leaves its other slots at their old value.
            for (int m = 0; m < kFrameMomentCount; ++m)
                if (moments & (1u << m)) {
                    c.momentSlot_[m] = int(runningFor_[size_t(m)].size());
                    runningFor_[size_t(m)].push_back(b);
                }
            // A behaviour switched off and on before its first frame still has its place in
            // toStart_, and the slot test keeps it from being queued twice.
            if (!c.started_ && c.startSlot_ < 0) {
                c.startSlot_ = int(toStart_.size());
                toStart_.push_back(b);
            }
        }
        guarded(c, "enabling", [&] { c.onEnable(); });
    } else {
        if (b && c.runSlot_ >= 0) {
            // The slot is emptied and not erased, because forEachRunning may be walking this list
            // right now and erasing would shift the entries after it.
            running_[size_t(c.runSlot_)] = nullptr;
            c.runSlot_ = -1;
            for (int m = 0; m < kFrameMomentCount; ++m) {
                if (c.momentSlot_[m] >= 0) runningFor_[size_t(m)][size_t(c.momentSlot_[m])] = nullptr;
                c.momentSlot_[m] = -1;
            }
            ++listsDirty_;
        }
        guarded(c, "disabling", [&] { c.onDisable(); });
    }
}

// Passes an object's new active state on to its components, creating those that have not been
// active before. Both live blocks are asked after each moment, as the component or the whole
// object may have gone.
void World::objectActiveChanged(GameObject& o) {
    bool active = o.activeInHierarchy();
    auto objectLive = o.liveBlock();
    // Indexing (not iterators): a moment may add components to this object, destroy one of them, or
    // destroy the object itself.
    for (size_t i = 0; objectLive->object && i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        auto live = c.liveBlock();
        if (active && !c.created_ && !c.dying_) {
            // The creation moment comes before the enabling one, which updateRunning gives below.
            c.created_ = true;
            guarded(c, "creation", [&] { c.onCreate(); });
            if (!live->object || !objectLive->object) continue;
        }
        // The nested switch has already brought the components in line with the newer state; going
        // on here would apply the outdated one.
        if (active != o.activeInHierarchy()) return;  // a moment switched the object again
        updateRunning(c);
        if (!live->object) {
            // The erased component's successor has moved into slot i, so the index steps back to
            // visit it. With A, B, C and B gone at i = 1, C now sits at 1; i becomes 0 and the
            // loop raises it to 1 again. At i = 0 the unsigned value wraps round and the increment
            // brings it back to 0.
            if (objectLive->object && i < o.components_.size() && o.components_[i].get() != &c) --i;
            continue;
        }
        // Sequences end when the object goes inactive. Disabling just the behaviour goes through
        // updateRunning, which leaves its sequences running.
        if (!active)
            if (auto* b = dynamic_cast<Behaviour*>(&c)) stopSequences(*b);
    }
}

// Copies the structure of a tree and records which original became which copy. Registered fields
// are not copied here: that needs the finished map, since a field may refer to an object further
// on in the tree.
GameObject& World::cloneTree(const GameObject& src, Scene& scene,
                             std::vector<std::pair<const Component*, Component*>>& pairs,
                             std::unordered_map<const Object*, Object*>& map) {
    GameObject& dst = newObject(src.name, scene, true);
    // The transform is entered beside the object, so a field that refers to either is led to the
    // matching part of the copy.
    map[&src] = &dst;
    map[&src.transform()] = &dst.transform();
    dst.tag = src.tag;
    dst.layer_ = src.layer_;
    dst.activeSelf_ = src.activeSelf_;
    dst.transform().setLocalPosition(src.transform().localPosition());
    dst.transform().setLocalRotation(src.transform().localRotation());
    dst.transform().setLocalScale(src.transform().localScale());
    for (auto& c : src.components_) {
        // What is already queued for immediate destruction is left out, here and for children
        // below, so the copy does not bring it back.
        if (c->destroyPending()) continue;
        if (!c->type() || !c->type()->create) {
            log::warn("{}: component {} is not registered and is left out of the copy", src.path(),
                      c->typeName());
            continue;
        }
        auto copy = c->type()->create();
        copy->type_ = c->type();
        copy->enabled_ = c->enabled_;
        Component* raw = copy.get();
        dst.attach(std::move(copy), typeid(void));
        pairs.emplace_back(c.get(), raw);
        map[c.get()] = raw;
    }
    for (Transform* child : src.transform().children()) {
        if (child->gameObject().destroyPending()) continue;
        GameObject& cc = cloneTree(child->gameObject(), scene, pairs, map);
        // Linked by hand, which takes three steps that belong together: the child's parent, the
        // parent's child list, and removal from the scene's roots, where newObject had put it.
        cc.transform().parent_ = &dst.transform();
        dst.transform().children_.push_back(&cc.transform());
        std::erase(scene.roots_, &cc);
    }
    return dst;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
    return instantiateImpl(original, parent, nullptr, nullptr, nullptr, true);
}

// Leaves the copy under construction, so the caller can change it before its creation moments run,
// and must then call finishConstruction.
GameObject& World::instantiateDeferred(const GameObject& original, Transform* parent, Scene* scene) {
    return instantiateImpl(original, parent, nullptr, nullptr, scene, false);
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    return instantiateImpl(original, parent, &position, &rotation, nullptr, true);
}

// The common path of the instantiate calls: clone the tree, copy the fields through the map,
// attach, place, and finish unless the caller wants to do that later.
GameObject& World::instantiateImpl(const GameObject& original, Transform* parent, const Vec3* position,
                                   const Quat* rotation, Scene* intoScene, bool finish) {
    if (tearingDown_)
        throw std::logic_error(
            fmt::format("a copy of '{}' cannot be made: the world is being torn down", original.name));
    // Redirects references during the copy. A field that points to a child of the original gets
    // the copied child; one that points outside the tree is not in the table and keeps its target.
    struct Mapper : CopyContext {
        const std::unordered_map<const Object*, Object*>* table = nullptr;
        Object* map(Object* o) const override {
            auto it = table->find(o);
            return it == table->end() ? o : it->second;
        }
    };
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::unordered_map<const Object*, Object*> map;
    Scene& scene = parent ? *parent->gameObject().scene() : (intoScene ? *intoScene : *activeScene_);
    GameObject& root = cloneTree(original, scene, pairs, map);
    root.name = original.name + " (copy)";
    Mapper mapper;
    mapper.table = &map;
    for (auto& [from, to] : pairs)
        for (const FieldInfo& f : from->type()->fields) {
            // Caught field by field, so a copy that fails costs that one field and the others are
            // still copied.
            try {
                f.copy(*from, *to, mapper);
            } catch (const std::exception& e) {
                log::error("copying {}.{} of '{}' failed: {}", from->typeName(), f.name, original.path(),
                           e.what());
            }
        }
    if (parent) root.transform().setParent(parent, false);
    // Placed before the moments run, so creation calls see where the copy stands.
    if (position) root.transform().setPosition(*position);
    if (rotation) root.transform().setRotation(*rotation);
    if (finish) finishConstruction(root);
    return root;
}

void World::surviveSceneLoads(GameObject& root) {
    if (root.transform().parent()) {
        log::error("{}: only a root object can survive scene loads", root.path());
        return;
    }
    // Without this test a second call would erase and re-add the root, moving it to the end of the
    // list for nothing.
    if (root.scene_ == persistentScene_.get()) return;
    // moveTree adds to the new scene's roots but does not touch the old list, so the caller has to
    // take the root out first.
    std::erase(root.scene_->roots_, &root);
    moveTree(root, *persistentScene_);
}

// Sets the scene on every object of the tree, since each holds its own pointer; parent links stay
// as they are.
void World::moveTree(GameObject& root, Scene& to) {
    to.roots_.push_back(&root);
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = &to;
        for (Transform* c : o.transform().children()) move(c->gameObject());
    };
    move(root);
}

// ---- destruction

void World::destroy(Object* o, float delay) {
    if (!o) return;
    if (dynamic_cast<Transform*>(o)) {
        log::error("a transform cannot be destroyed; destroy its object");
        return;
    }
    // A negative, infinite or NaN delay counts as zero, which keeps such a value out of the due
    // time below.
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    if (delay <= 0) {
        // Without a delay the whole tree is marked now, so finds and copies pass it over although
        // it is destroyed later, in runDestroys. With a delay it is not marked and can be found
        // until it is due.
        o->destroyPending_ = true;
        if (auto* g = dynamic_cast<GameObject*>(o)) {
            std::function<void(GameObject&)> mark = [&](GameObject& x) {
                x.destroyPending_ = true;
                for (Transform* c : x.transform().children()) mark(c->gameObject());
            };
            mark(*g);
        }
    }
    // The queue keeps the live block and not the pointer, so a target destroyed by other means
    // before its time is simply dropped. The due time is game time: a delay of 2 asked for at 10
    // is met in the first frame that reaches 12.
    destroyQueue_.push_back({o->liveBlock(), time_.time + delay});
}

// Skips the queue, so the destruction moments run inside this call. An object's memory still waits
// for the outermost batch to end.
void World::destroyImmediate(Object* o) { destroyNow(o); }

// The dying_ test stops a destruction moment from starting the same destruction again. A transform
// is ignored, as it goes with its object.
void World::destroyNow(Object* o) {
    if (!o || o->dying_) return;
    if (auto* g = dynamic_cast<GameObject*>(o))
        destroyObject(*g);
    else if (auto* t = dynamic_cast<Transform*>(o))
        (void)t;
    else if (auto* c = dynamic_cast<Component*>(o))
        destroyComponent(*c);
}

// Cuts the links that would lead back to a component about to go: its place in toStart_, its
// sequences, and what subsystems hold.
void World::forget(Component& c) {
    // Its scheduled operations need no search: they test the owner's liveness before they run.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Emptied and not erased, since runFirstFrameCalls may be walking this list.
        if (b->startSlot_ >= 0) toStart_[size_t(b->startSlot_)] = nullptr;
        b->startSlot_ = -1;
        stopSequences(*b);
    }
    for (auto& s : subsystems_) s->componentDestroyed(*this, c);
}

// dying_ comes first because it makes updateRunning turn the component off, so disabling precedes
// destruction. A component that was never created gets no onDestroy. Unlike an object, the
// component is freed at once, without waiting for a batch.
void World::destroyComponent(Component& c) {
    c.dying_ = true;
    updateRunning(c);
    if (c.created_) guarded(c, "destruction", [&] { c.onDestroy(); });
    forget(c);
    auto& list = c.object_->components_;
    // Looked up only now, as the moments above may have added or removed components and shifted
    // its position.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// Takes a whole tree out in passes: collect and mark it, disable every component, give the
// destruction moments, then move the objects to destroyed_. Since nothing is freed before the
// batch ends, a moment can still reach the rest of the tree.
void World::destroyObject(GameObject& root) {
    DestroyBatch batch(*this);
    std::vector<GameObject*> tree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        // A branch already being destroyed by an outer call is left to that call.
        if (o.dying_) return;
        o.dying_ = true;
        o.destroyPending_ = true;
        tree.push_back(&o);
        for (Transform* c : o.transform().children()) collect(c->gameObject());
    };
    collect(root);
    // Disabling moments first, for the whole hierarchy, then destruction moments.
    for (GameObject* o : tree) {
        // Written directly, so objectActiveChanged does not run; the loop below turns the
        // components off itself.
        o->activeInHierarchy_ = false;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.dying_ = true;
            updateRunning(c);
        }
    }
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.created_) guarded(c, "destruction", [&] { c.onDestroy(); });
            forget(c);
        }
    // The transforms are forgotten last, so subsystems can still use them while they let go of the
    // other components.
    for (GameObject* o : tree) forget(o->transform());
    // Freed, and taken out of its parent's or scene's list, when the batch ends.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        size_t idx = o->createIndex_;
        // The slot is compared as well as the index, so another object's entry is not taken if the
        // two no longer agree.
        if (idx < objects_.size() && objects_[idx].get() == o) {
            // Moving the pointer out leaves an empty slot, which loops over objects_ skip until
            // compactLists runs.
            destroyed_.push_back(std::move(objects_[idx]));
            ++listsDirty_;
        }
    }
}

// Runs when the depth falls to zero. It first looks for late children, then takes the dead out of
// the lists that name them, then frees them.
void World::endDestroyBatch() {
    // A child made under an object while it was going would be left with a freed parent: it goes too.
    std::vector<GameObject*> orphans;
    for (auto& o : destroyed_)
        for (Transform* c : o->transform().children_)
            if (!c->gameObject().dying_) orphans.push_back(&c->gameObject());
    if (!orphans.empty()) {
        // Opening a batch raises the depth again, so its end calls this method once more;
        // destroyed_ still holds the first objects and gains the orphans, until a round finds
        // none.
        DestroyBatch again(*this);
        for (GameObject* o : orphans)
            if (!o->dying_) destroyObject(*o);
        return;  // this batch's end comes again, with them
    }
    // Moved to a local list, so that destructions started by the destructors below fill destroyed_
    // anew and do not change the list being cleared.
    std::vector<std::unique_ptr<GameObject>> dead = std::move(destroyed_);
    destroyed_.clear();
    dropDestroyed(dead);
    dead.clear();  // destructors of components may destroy more: that starts a batch of its own
    // Retired scenes go after the objects, because those still held a pointer to them.
    retiredScenes_.clear();
}

void World::dropDestroyed(std::vector<std::unique_ptr<GameObject>>& dead) {
    // Each list that held a destroyed object is filtered once, whatever number it lost.
    std::vector<Scene*> scenes;
    // Parents that are dying themselves are not gathered, since their child lists go with them.
    std::vector<Transform*> parents;
    for (auto& o : dead) {
        Transform* p = o->transform().parent_;
        if (!p) {
            if (std::find(scenes.begin(), scenes.end(), o->scene_) == scenes.end())
                scenes.push_back(o->scene_);
        } else if (!p->gameObject().dying_) {
            parents.push_back(p);
        }
    }
    for (Scene* s : scenes) std::erase_if(s->roots_, [](const GameObject* g) { return g->dying_; });
    // Three lost children enter the same parent three times; sorting puts equal pointers side by
    // side so that unique leaves one.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* p : parents)
        std::erase_if(p->children_, [](const Transform* t) { return t->gameObject().dying_; });
}

void World::runDestroys() {
    // Destroy what is due; a destruction may queue more, which waits for its own time.
    DestroyBatch batch(*this);
    // The count is fixed beforehand, so entries queued during this pass are left for a later one,
    // even those with no delay.
    size_t n = destroyQueue_.size();
    for (size_t i = 0; i < n && i < destroyQueue_.size(); ++i) {
        auto& d = destroyQueue_[i];
        if (!d.target || !d.target->object) {
            d.target.reset();
            continue;
        }
        if (d.at > time_.time) continue;
        // The pointer is copied out and the entry cleared before the call: a destruction may queue
        // more, and the growing vector would leave d dangling.
        Object* o = d.target->object;
        d.target.reset();
        destroyNow(o);
    }
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.target || !d.target->object; });
}

// Closes the gaps in the lists and rewrites the stored slots to match. Order is kept, so finds
// still go by creation and calls by enabling. From A, empty, C it makes A, C: C moves from slot 2
// to 1 and the list shrinks to two.
void World::compactLists() {
    if (!listsDirty_) return;
    // Every list counted by the mark is compacted below, so the count starts again from zero.
    listsDirty_ = 0;
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r)
        if (objects_[r]) {
            objects_[r]->createIndex_ = w;
            if (w != r) objects_[w] = std::move(objects_[r]);
            ++w;
        }
    objects_.resize(w);
    w = 0;
    for (size_t r = 0; r < running_.size(); ++r)
        if (running_[r]) {
            running_[r]->runSlot_ = int(w);
            running_[w++] = running_[r];
        }
    running_.resize(w);
    for (int m = 0; m < kFrameMomentCount; ++m) {
        auto& list = runningFor_[size_t(m)];
        w = 0;
        for (size_t r = 0; r < list.size(); ++r)
            if (list[r]) {
                list[r]->momentSlot_[m] = int(w);
                list[w++] = list[r];
            }
        list.resize(w);
    }
}

// ---- finds

GameObject* World::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o && !o->destroyPending() && o->activeInHierarchy() && o->tag == tag)
            return o.get();  // templates are never active
    return nullptr;
}

// Unlike findWithTag, which stops at the first match in creation order, this gathers them all; the
// result is empty when there are none.
std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->destroyPending() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

// Matches the first part of the path against scene roots and leaves the rest to the transform's
// find. "/Level/Door/Handle" becomes "Level" and "Door/Handle". The active scene is searched
// before the persistent one.
GameObject* World::findPathIn(std::string_view path, bool activeOnly) const {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    // Without a slash the position is npos, so first takes the whole path and rest stays empty.
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const Scene* s : {activeScene_.get(), persistentScene_.get()})
        for (GameObject* r : s->roots_) {
            // Roots may share a name, so a root that lacks the rest of the path does not end the
            // search; the next one is tried.
            if (r->name != first || r->destroyPending()) continue;
            GameObject* hit = r;
            if (!rest.empty()) {
                Transform* t = r->transform().find(rest);
                hit = t ? &t->gameObject() : nullptr;
            }
            if (hit && (!activeOnly || hit->activeInHierarchy())) return hit;
        }
    return nullptr;
}

// A name without a slash matches an active object at any depth, while one with a slash is followed
// from the roots.
GameObject* World::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return findPathIn(nameOrPath, true);
    for (auto& o : objects_)
        if (o && !o->destroyPending() && o->activeInHierarchy() && o->name == nameOrPath) return o.get();
    return nullptr;
}

// Also returns inactive objects. A plain name matches roots alone here, unlike in find.
GameObject* World::findPath(std::string_view path) const { return findPathIn(path, false); }

// Includes inactive objects and those waiting for destruction, but not templates or objects whose
// destruction has begun.
std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->dying_ && !o->isTemplate()) out.push_back(o.get());
    return out;
}

// ---- messages and scheduled operations

bool World::callOperation(Component& c, std::string_view op, const Arg& arg) {
    const OpInfo* info = c.type() ? c.type()->op(op) : nullptr;
    if (!info) {
        log::error("{} on '{}' has no operation '{}'", c.typeName(), c.gameObject().path(), op);
        return false;
    }
    // The argument is converted to the kind the operation declares before the call, so a mismatch
    // is logged and the operation does not run.
    Arg conv;
    if (!convertArg(arg, info->arg, conv)) {
        log::error("{}.{} takes {}, not {}", c.typeName(), op, argKindName(info->arg), describeArg(arg));
        return false;
    }
    guarded(c, info->name.c_str(), [&] { info->call(c, conv); });
    return true;
}

// Offers the operation to each component of the object and returns how many were called. A
// component without it is passed over silently, unlike in callOperation, where that is an error.
int World::sendMessage(GameObject& o, std::string_view op, const Arg& arg) {
    int received = 0;
    auto live = o.liveBlock();
    // The size is read again on each turn, so a component added by a receiver gets the message
    // too, and the loop ends if a receiver destroys the object.
    for (size_t i = 0; live->object && i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        const OpInfo* info = c.type() ? c.type()->op(op) : nullptr;
        if (!info || c.dying_) continue;
        Arg conv;
        if (!convertArg(arg, info->arg, conv)) {
            log::error("message {} to '{}': {}.{} takes {}, not {}", op, o.path(), c.typeName(), op,
                       argKindName(info->arg), describeArg(arg));
            continue;
        }
        guarded(c, info->name.c_str(), [&] { info->call(c, conv); });
        ++received;
    }
    return received;
}

void World::scheduleOperation(Behaviour& b, std::string_view op, float delay, float interval) {
    const OpInfo* info = b.type() ? b.type()->op(op) : nullptr;
    if (!info) {
        log::error("{} on '{}' has no operation '{}' to schedule", b.typeName(), b.gameObject().path(), op);
        return;
    }
    // Refused because runInvokes calls with an empty argument.
    if (info->arg != ArgKind::None) {
        log::error("{}.{} takes an argument and cannot be scheduled by name", b.typeName(), op);
        return;
    }
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    // A negative interval means once and passes untouched. Zero and infinity are reported and
    // turned into -1; zero could not move the due time forward.
    if (interval >= 0 && !(interval > 0 && std::isfinite(interval))) {
        log::error("{}.{}: a repeat interval must be a positive number of seconds; scheduled once",
                   b.typeName(), op);
        interval = -1;
    }
    invokes_.push_back({&b, b.liveBlock(), info, time_.time + delay, interval});
}

// An empty name cancels everything the behaviour has scheduled.
void World::cancelScheduled(const Behaviour& b, std::string_view op) {
    for (auto& inv : invokes_)
        if (inv.owner == &b && (op.empty() || inv.op->name == op)) inv.cancelled = true;
}

// A single call is marked cancelled just before it runs, so an operation that asks about itself
// gets false unless it has been scheduled again.
bool World::isScheduled(const Behaviour& b, std::string_view op) const {
    for (auto& inv : invokes_)
        if (inv.owner == &b && !inv.cancelled && inv.live->object && !b.dying_ &&
            (op.empty() || inv.op->name == op))
            return true;
    return false;
}

void World::runInvokes() {
    // Operations scheduled during this pass lie beyond n and wait for the next frame, even with no
    // delay; otherwise one that reschedules itself could keep the loop going.
    size_t n = invokes_.size();
    bool anyDone = false;
    for (size_t i = 0; i < n; ++i) {
        Invoke& inv = invokes_[i];
        if (inv.cancelled || !inv.live->object) {
            anyDone = true;
            continue;
        }
        if (inv.due > time_.time) continue;
        // Owner and operation are copied out because the call may schedule more and reallocate
        // invokes_, after which inv is not valid.
        Behaviour* b = inv.owner;
        if (b->dying_) {  // its destruction is under way: it is freed with the batch
            inv.cancelled = anyDone = true;
            continue;
        }
        const OpInfo* op = inv.op;
        // The next time counts from the due time and not from now, so late frames cause no drift:
        // due at 1.0, every 0.5, run at 1.2, next due at 1.5. After a long frame it runs once per
        // frame until it has caught up.
        if (inv.interval > 0)
            inv.due += inv.interval;
        else
            inv.cancelled = true, anyDone = true;
        guarded(*b, op->name.c_str(), [&] { op->call(*b, Arg{}); });
    }
    if (anyDone) std::erase_if(invokes_, [](const Invoke& v) { return v.cancelled || !v.live->object; });
}

// ---- sequences

void wait::Awaiter::await_suspend(std::coroutine_handle<TaskPromise> h) {
    WaitState* w = h.promise().wait;
    if (w && w->world) w->world->beginWait(h, *this);
}

// Notes what the sequence waits for; runSequences tests it later. Kinds without data of their own,
// such as the physics step, need just the kind.
void World::beginWait(std::coroutine_handle<TaskPromise> h, const wait::Awaiter& a) {
    WaitState* w = h.promise().wait;
    if (!w) return;
    w->kind = a.kind;
    // The coroutine that suspended may be one awaited by the root, so it is remembered here and
    // resumeSequence continues at that point.
    w->leaf = h;
    switch (a.kind) {
        case WaitKind::GameSeconds: w->until = time_.time + a.amount; break;
        // Real time goes on when the time scale is zero, so this wait also ends in a paused game.
        case WaitKind::RealSeconds: w->until = time_.realTime + a.amount; break;
        // Between frames the coming frame counts as the next one.
        case WaitKind::NextFrame: w->frame = inFrame_ ? time_.frameCount : time_.frameCount - 1; break;
        case WaitKind::Until: w->predicate = a.predicate; break;
        default: break;
    }
}

// Runs the sequence up to its first wait before returning, so the id may name one that has already
// finished. Returns 0 for an empty task or an owner that is dying or whose object is inactive; a
// disabled behaviour on an active object may start one.
SequenceId World::startSequence(Behaviour& owner, Task task) {
    if (!task.valid()) return 0;
    if (!owner.gameObject().activeInHierarchy() || owner.dying_) {
        log::error("{} on '{}': a sequence cannot start while the object is inactive", owner.typeName(),
                   owner.gameObject().path());
        return 0;
    }
    auto seq = std::make_unique<Sequence>();
    seq->owner = &owner;
    seq->live = owner.liveBlock();
    seq->root = task.release();
    seq->id = nextSequenceId_++;
    auto& p = seq->root.promise();
    // The root waits through its own state, and leaf starts as the root so that the first resume
    // enters the task at its beginning.
    p.wait = &p.ownWait;
    p.ownWait.world = this;
    p.ownWait.leaf = seq->root;
    // The reference stays good while sequences_ grows, because the vector moves the owning
    // pointers and not the sequences.
    Sequence& s = *seq;
    sequences_.push_back(std::move(seq));
    linkSequence(s);
    const SequenceId id = s.id;
    resumeSequence(s);
    return id;
}

// Puts the sequence at the head of its owner's list, so the newest comes first.
void World::linkSequence(Sequence& s) {
    Behaviour& owner = *s.owner;
    s.nextOfOwner = owner.sequences_;
    if (owner.sequences_) owner.sequences_->previousOfOwner = &s;
    owner.sequences_ = &s;
    s.linked = true;
}

void World::unlinkSequence(Sequence& s) {
    if (!s.linked) return;
    // Without a predecessor the sequence is the head, so it is the owner's pointer that has to
    // move on. This writes to the owner, which must therefore still exist.
    if (s.previousOfOwner)
        s.previousOfOwner->nextOfOwner = s.nextOfOwner;
    else
        s.owner->sequences_ = s.nextOfOwner;
    if (s.nextOfOwner) s.nextOfOwner->previousOfOwner = s.previousOfOwner;
    s.previousOfOwner = s.nextOfOwner = nullptr;
    s.linked = false;
}

// Unlinked first, so that a destructor of a coroutine local that stops the owner's sequences does
// not find this one again.
void World::endSequence(Sequence& s) {
    unlinkSequence(s);
    s.destroyFrame();
}

// Runs one step, up to the next wait or the end, and returns whether the sequence goes on. It may
// not be called for a sequence whose step is already running.
bool World::resumeSequence(Sequence& s) {
    Scope in(*this);
    WaitState& w = s.wait();
    auto leaf = w.leaf;
    // Cleared before the step, so that the next wait starts from a clean state; if the step
    // suspends without setting a kind, None makes it ready again in the next frame.
    w.kind = WaitKind::None;
    w.predicate = nullptr;
    s.resuming = true;
    leaf.resume();
    s.resuming = false;
    // Tested before anything touches the owner: the stop may have come from the owner's
    // destruction during this step, and reportFailure would then read a freed component.
    if (s.stopRequested) {
        endSequence(s);
        return false;
    }
    if (s.root.done()) {
        if (auto err = s.root.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                reportFailure(*s.owner, "a sequence", e.what());
            } catch (...) {
                reportFailure(*s.owner, "a sequence", "unknown failure");
            }
        }
        endSequence(s);
        return false;
    }
    return true;
}

// An id that is finished or belongs to another behaviour is ignored. A sequence that stops itself
// runs on to its next wait and ends there, because the mark is read when resume returns.
void World::stopSequence(const Behaviour& owner, SequenceId id) {
    for (Sequence* s = owner.sequences_; s; s = s->nextOfOwner)
        if (s->id == id) {
            unlinkSequence(*s);
            if (s->resuming)
                s->stopRequested = true;
            else
                s->destroyFrame();
            return;
        }
}

void World::stopSequences(const Behaviour& owner) {
    // A stopped sequence leaves its owner's list at once, so the owner may go before it ends.
    while (Sequence* s = owner.sequences_) {
        unlinkSequence(*s);
        if (s->resuming)
            s->stopRequested = true;
        else
            s->destroyFrame();
    }
}

// Finished sequences stay listed until the end of the frame, so they have to be left out of the
// count.
std::size_t World::sequenceCount() const {
    return size_t(std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return !s->finished; }));
}

// Resumes the sequences whose wait is over. The physics pass takes just those waiting for a
// physics step, and the frame pass handles the other kinds.
void World::runSequences(bool physicsStep) {
    // Sequences started during this pass have already run their first step in startSequence, so
    // they are left for the next one.
    size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        Sequence& s = *sequences_[i];
        if (s.finished || s.resuming || s.stopRequested) continue;
        if (!s.live->object) {  // never left behind by a destruction; kept as a last guard
            // The mark is cleared without unlinkSequence, which would write to the owner's list
            // head after the owner has gone.
            s.linked = false;
            s.destroyFrame();
            continue;
        }
        WaitState& w = s.wait();
        bool ready = false;
        if (physicsStep) {
            ready = w.kind == WaitKind::PhysicsStep;
        } else {
            switch (w.kind) {
                // A wait begun in frame 10 stores 10 and ends in frame 11. Begun between frames,
                // when the count is already 11, it also stores 10 and ends in the coming frame 11.
                case WaitKind::NextFrame: ready = time_.frameCount > w.frame; break;
                // A wait of 0.5 begun at 2.0 ends in the first frame at or after 2.5, so with
                // frames at 2.4 and 2.6 it resumes at 2.6.
                case WaitKind::GameSeconds: ready = time_.time >= w.until; break;
                case WaitKind::RealSeconds: ready = time_.realTime >= w.until; break;
                case WaitKind::Until: {
                    bool ok = false;
                    // An empty condition counts as met, and ok stays false if the call does not
                    // complete, so the sequence goes on waiting.
                    guarded(*s.owner, "a sequence's condition", [&] { ok = !w.predicate || w.predicate(); });
                    ready = ok;
                    break;
                }
                case WaitKind::None: ready = true; break;
                default: break;
            }
        }
        if (ready) resumeSequence(s);
    }
}

// ---- scenes

int World::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < project_.buildList.size(); ++i)
        if (project_.buildList[i] == name) return int(i);
    return -1;
}

bool World::loadScene(std::string_view name) {
    if (buildIndexOf(name) < 0) {
        log::error("scene '{}' is not in the build list", name);
        return false;
    }
    // Only the name is kept; runFrame switches near the end of the frame. A second request before
    // then replaces the first.
    pendingScene_ = std::string(name);
    return true;
}

bool World::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(project_.buildList.size())) {
        log::error("there is no scene with build index {} (the build list has {})", buildIndex,
                   project_.buildList.size());
        return false;
    }
    return loadScene(project_.buildList[size_t(buildIndex)]);
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = std::string(name);
    if (buildIndexOf(name) < 0) {
        log::error("scene '{}' is not in the build list", name);
        // An unknown name gives a load that is already done and failed, so the caller can poll the
        // result without a null check.
        load->failed = true;
        load->isDone = true;
        return load;
    }
    // A newer request takes the place of an earlier one, and whatever was prepared for that one is
    // let go.
    pendingAsync_ = load;
    asyncReady_ = false;
    asyncPrepared_.reset();
    return load;
}

// Switches inside this call and not at the end of the frame. An error goes to the caller's string
// if there is one and to the log otherwise.
bool World::loadSceneNow(std::string_view name, std::string* error) {
    if (buildIndexOf(name) < 0) {
        std::string msg = fmt::format("scene '{}' is not in the build list", name);
        if (error)
            *error = msg;
        else
            log::error("{}", msg);
        return false;
    }
    return switchScene(std::string(name), nullptr, error);
}

// Prepares and builds the new scene beside the old one, destroys the old, swaps, and then lets the
// new objects come alive. Failures up to the end of the build return with the old scene in place.
bool World::switchScene(const std::string& name, const std::shared_ptr<void>& preparedIn,
                        std::string* error) {
    Scope in(*this);
    auto fail = [&](const std::string& msg) {
        if (error)
            *error = msg;
        else
            log::error("{}", msg);
        return false;
    };
    // A switch inside another (from a moment it runs) would free the objects and scene that one holds.
    if (switching_)
        return fail(
            fmt::format("scene '{}' cannot be loaded at once while scene '{}' is being switched in; "
                        "load it at the end of the frame instead",
                        name, activeScene_->name));
    switching_ = true;
    // Resets the flag on every way out, early returns and exceptions included; left set, it would
    // refuse all later switches.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{switching_};
    std::string err;
    std::shared_ptr<void> prepared = preparedIn;
    // An asynchronous load hands in what it prepared, so the source is not asked twice. A source
    // without a prepare function is allowed, and build then gets a null pointer.
    if (!prepared && sceneSource_.prepare) prepared = sceneSource_.prepare(name, err);
    if (sceneSource_.prepare && !prepared)
        return fail(fmt::format("scene '{}' could not be loaded: {}", name, err));

    // Build the new scene's objects first (they get no moments yet), so a bad file leaves the
    // current scene playing.
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->buildIndex = buildIndexOf(name);
    if (sceneSource_.build && !sceneSource_.build(*this, *scene, prepared, err)) {
        {
            DestroyBatch batch(*this);
            // A copy, because the destruction may change the scene's own list while the loop runs.
            std::vector<GameObject*> made = scene->roots_;
            for (GameObject* r : made)
                if (!r->dying_) destroyObject(*r);
        }
        compactLists();
        return fail(fmt::format("scene '{}' could not be loaded: {}", name, err));
    }
    // Comes before the old scene's destruction moments, so what those write to the store is not
    // covered by this flush.
    store_->flush();
    {
        // Nothing is freed until the batch ends, so the list taken here stays readable throughout;
        // what a moment moved out of the scene (or under a survivor) meanwhile stays.
        DestroyBatch batch(*this);
        Scene& old = *activeScene_;
        std::vector<GameObject*> roots = old.roots_;
        for (GameObject* r : roots)
            if (!r->dying_ && r->scene_ == &old && !r->transform().parent()) destroyObject(*r);
    }
    // Objects made by the old scene's destruction steps are neither lost nor left in a freed scene.
    // (The batch above may sit inside an outer one that has not ended: its dead stay listed till then.)
    for (GameObject* r : std::vector<GameObject*>(activeScene_->roots_))
        if (!r->dying_) {
            std::erase(activeScene_->roots_, r);
            moveTree(*r, *scene);
        }
    // Delayed destructions of the old scene's objects are moot now.
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.target || !d.target->object; });
    compactLists();
    // Dead objects not yet freed still name the old scene: it goes when they do.
    if (destroyBatchDepth_ > 0) retiredScenes_.push_back(std::move(activeScene_));
    activeScene_ = std::move(scene);
    // Creation moments may add roots while the loop runs, so it goes over a copy. Those made by
    // createObject are not deferred and need no finishing.
    std::vector<GameObject*> fresh = activeScene_->roots_;
    // Done after the swap, so objects that creation moments make without a parent land in the new
    // scene.
    for (GameObject* r : fresh) finishConstruction(*r);
    for (auto& s : subsystems_) s->sceneSwitched(*this);
    // Going by index lets a listener add another, which is then called in this same round.
    for (size_t i = 0; i < sceneLoadedListeners_.size(); ++i) sceneLoadedListeners_[i].second(*activeScene_);
    std::string loaded = activeScene_->name;
    // Reaches the running behaviours of surviving objects as well as those of the new scene.
    forEachRunning([&](Behaviour& b) { guarded(b, "scene loaded", [&] { b.onSceneLoaded(loaded); }); });
    return true;
}

int World::addSceneLoadedListener(std::function<void(const Scene&)> f) {
    int id = nextListenerId_++;
    sceneLoadedListeners_.emplace_back(id, std::move(f));
    return id;
}

// An unknown id is ignored.
void World::removeSceneLoadedListener(int id) {
    std::erase_if(sceneLoadedListeners_, [id](auto& p) { return p.first == id; });
}

// ---- application moments

template <class F>
void World::forEachRunning(F&& f) {
    // Behaviours that start running during the pass are appended beyond n and wait for the next
    // one; those that stop leave an empty slot, which is skipped.
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = running_[i]) f(*b);
}

template <class F>
void World::forEachRunning(FrameMoment moment, F&& f) {
    const auto& list = runningFor_[size_t(moment)];
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = list[i]) f(*b);
}

void World::setApplicationPaused(bool paused) {
    // Repeated calls with the same state are dropped, so behaviours hear of changes alone.
    if (paused == appPaused_) return;
    appPaused_ = paused;
    forEachRunning([&](Behaviour& b) { guarded(b, "application pause", [&] { b.onAppPause(paused); }); });
}

// Tells the behaviours once and flushes the store after them, so what they write in onAppQuit is
// included.
void World::quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    forEachRunning([&](Behaviour& b) { guarded(b, "application quit", [&] { b.onAppQuit(); }); });
    store_->flush();
}

// ---- the frame

void World::runFirstFrameCalls() {
    // A first-frame call may create behaviours that need theirs too, in the same pass.
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Behaviour* b = toStart_[i];
        if (!b) continue;
        // Cleared before the tests below, so a behaviour that is disabled at this moment is queued
        // again by updateRunning when it is next enabled.
        b->startSlot_ = -1;
        if (b->started_ || !b->running_) continue;
        // Set before the call, so the behaviour gets its first-frame moment once, even if it is
        // switched off and on during it.
        b->started_ = true;
        guarded(*b, "first frame", [&] { b->onFirstFrame(); });
    }
    toStart_.clear();
}

// Subsystems are called in the order they were added. A late one is not told here of components
// that are already attached.
void World::addSubsystem(std::unique_ptr<Subsystem> s) { subsystems_.push_back(std::move(s)); }

void World::runFrame(float realDt) {
    Scope in(*this);
    // A negative, infinite or NaN frame time counts as zero, so it cannot spoil the running
    // totals, which are sums over all frames.
    if (!std::isfinite(realDt) || realDt < 0) realDt = 0;
    if (!std::isfinite(time_.timeScale) || time_.timeScale < 0) time_.timeScale = 0;
    inFrame_ = true;
    time_.realFrameTime = realDt;
    time_.realTime += realDt;
    // The cap applies before the scale: 0.5 real seconds with a cap of 0.1 and a scale of 0.5 give
    // 0.05 of game time, while realTime grows by the full 0.5.
    float gameDt = std::min(realDt, time_.maxFrameTime) * time_.timeScale;
    time_.frameTime = gameDt;
    time_.time += gameDt;

    for (auto& s : subsystems_) s->pollInput(*this);

    // Unused game time carries over. With a step of 0.02, a frame of 0.05 gives two steps and
    // leaves 0.01 for the next frame.
    physicsAccumulator_ += gameDt;
    lastSteps_ = 0;
    const double fixed = time_.physicsStep;
    // The small tolerance lets a step run when rounding leaves the sum a hair short of it. A step
    // length of zero or less turns physics off and keeps the loop from running without end.
    while (fixed > 0 && physicsAccumulator_ + 1e-9 >= fixed) {
        if (lastSteps_ >= time_.maxStepsPerFrame) {
            physicsAccumulator_ = 0;  // drop the backlog instead of spiralling
            break;
        }
        physicsAccumulator_ -= fixed;
        ++lastSteps_;
        time_.physicsTime += fixed;
        time_.inPhysicsStep = true;
        // Inside a step frameTime is the step length, so code that reads it works in both places;
        // it is restored after each step.
        time_.frameTime = float(fixed);
        // Called before the step so that a new behaviour has its first-frame moment before its
        // first physics step.
        runFirstFrameCalls();
        forEachRunning(kOnPhysicsStep, [&](Behaviour& b) {
            if (b.started_) guarded(b, "physics step", [&] { b.onPhysicsStep(); });
        });
        for (auto& s : subsystems_) s->physicsStep(*this, float(fixed));
        runSequences(true);
        time_.inPhysicsStep = false;
        time_.frameTime = gameDt;
    }

    // Needed again here, because a frame may have no physics step, and a step may have created
    // behaviours of its own.
    runFirstFrameCalls();
    forEachRunning(kOnFrame, [&](Behaviour& b) {
        if (b.started_) guarded(b, "frame", [&] { b.onFrame(); });
    });
    runInvokes();
    runSequences(false);
    forEachRunning(kOnAfterFrame, [&](Behaviour& b) {
        if (b.started_) guarded(b, "after frame", [&] { b.onAfterFrame(); });
    });
    for (auto& s : subsystems_) s->lateFrame(*this);

    // Runs after the moments above, so what was destroyed without a delay during this frame stays
    // usable until now.
    runDestroys();
    if (pendingAsync_) {
        auto load = pendingAsync_;
        // Preparing and switching take place in different frames: one frame prepares and reports
        // 0.9, and a later one switches once the caller allows it.
        if (!asyncReady_) {
            std::string err;
            if (sceneSource_.prepare) asyncPrepared_ = sceneSource_.prepare(load->sceneName, err);
            if (sceneSource_.prepare && !asyncPrepared_) {
                log::error("scene '{}' could not be loaded: {}", load->sceneName, err);
                load->failed = true;
                load->isDone = true;
                pendingAsync_.reset();
            } else {
                asyncReady_ = true;
                load->progress = 0.9f;
            }
        } else if (load->switchInWhenReady) {
            // Cleared before the switch, so that an asynchronous load requested by a moment of the
            // new scene is not wiped afterwards.
            pendingAsync_.reset();
            asyncReady_ = false;
            bool ok = switchScene(load->sceneName, std::move(asyncPrepared_), nullptr);
            load->progress = 1.0f;
            load->isDone = true;
            load->failed = !ok;
        }
    }
    if (!pendingScene_.empty()) {
        // Taken out before the switch, so a loadScene call made during it is kept for the next
        // frame; a moved-from string has no certain content, hence the clear.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        switchScene(name, nullptr, nullptr);
    }
    // Done here because the sequence passes of this frame are over and no index into the list is
    // in use.
    std::erase_if(sequences_, [](const std::unique_ptr<Sequence>& s) { return s->finished; });
    // Every pass skips empty slots, so they may wait: compacting only once they are an eighth of the
    // lists keeps a frame that destroys a shot from walking every object (a level has thousands).
    if (size_t(listsDirty_) * 8 >= objects_.size() + running_.size()) compactLists();

    for (auto& s : subsystems_) s->render(*this);
    forEachRunning(kOnGui, [&](Behaviour& b) {
        // The started_ test matters after a scene switch in this frame: the new behaviours are
        // already running but get their first-frame moment in the next frame, so they draw no GUI
        // yet.
        if (b.started_) guarded(b, "GUI pass", [&] { b.onGui(); });
    });
    // Counted at the very end, so between frames the number already names the coming frame, which
    // beginWait allows for.
    ++time_.frameCount;
    inFrame_ = false;
}

}  // namespace engine
