#pragma once
// The world: every object, the frame loop, scheduling, scenes and clocks.
//
// One frame (World::runFrame):
//   1. Subsystems poll input (device or script).
//   2. Physics steps, while the accumulator holds a fixed step of game time (at most
//      Time::maxStepsPerFrame, none at time scale 0). Each step: pending first-frame calls, then
//      onPhysicsStep of running behaviours, then the subsystems' step (the physics step itself and its
//      contact callbacks), then sequences waiting for the next physics step.
//   3. First-frame calls (onFirstFrame) of behaviours that have not had theirs, then onFrame.
//   4. Operations scheduled by name that are due, then timed sequences whose wait is over.
//   5. onAfterFrame.
//   6. Subsystems' late work (visibility moments: renderers entering or leaving every camera's view).
//   7. Destruction of everything destroyed during the frame; a scene load asked for during the frame
//      happens here.
//   8. Subsystems render (cameras, sprites, effects, canvases), then the GUI pass (onGui).
//
// Creation calls (onCreate) run inside the call that creates the object or adds the component, when
// the object is active; otherwise at its first activation. onEnable follows whenever a component is
// enabled on an active object; onDisable when either stops being true, and before destruction.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

class Store;
class World;

/// An engine module that takes part in the frame (physics, rendering, audio, input, UI...).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void pollInput(World&) {}
    virtual void physicsStep(World&, float dt) {}
    virtual void lateFrame(World&) {}
    virtual void render(World&) {}
    /// Called when a component is added to an object, before its creation moments.
    virtual void componentAdded(World&, Component&) {}
    /// Called just before a component is destroyed (after its onDestroy).
    virtual void componentDestroyed(World&, Component&) {}
    /// Called after a scene switch, before the scene-loaded moments.
    virtual void sceneSwitched(World&) {}
    /// Adds what the module wants in the world dump under its own keys (master volume, ...).
    virtual void dump(Json& out) const {}
};

/// A prefab: a template hierarchy that instantiate copies.
class Prefab : public Asset {
public:
    GameObject* root = nullptr;
};

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    bool persistent = false;  // the scene of objects that survive loads
    bool templates = false;   // prefab templates: never active, never found, copied by instantiate
    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::vector<GameObject*> roots_;
};

/// Progress of an asynchronous scene load; the world keeps it current once per frame.
struct AsyncLoad {
    std::string sceneName;
    float progress = 0;  ///< 0.9 once loaded and waiting to switch, 1 when switched
    bool isDone = false;
    bool switchInWhenReady = true;
    bool failed = false;
};

/// Reads scenes for the world; provided by the data module. prepare reads and checks a scene file
/// without touching the world (so a bad file never replaces a good scene); build makes its objects.
struct SceneSource {
    std::function<std::shared_ptr<void>(const std::string& name, std::string& error)> prepare;
    std::function<bool(World&, Scene& into, const std::shared_ptr<void>& prepared, std::string& error)> build;
};

struct ProjectSettings {
    std::vector<std::string> buildList;
    std::string startupScene;
    Json raw;  ///< the whole settings file, for modules that read their own sections
};

class World {
public:
    explicit World(const Registry& registry);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world running on this thread, for code that has no object at hand (framework statics): the
    /// one whose frame, scene load, teardown, moment or sequence step is running, or that a Scope names.
    /// Null outside all of them.
    static World* current() { return current_; }

    /// Makes a world the current one for the scope's life (code that calls into the game between
    /// frames, tests); scopes nest.
    class Scope {
    public:
        explicit Scope(World& w) : previous_(current_) { current_ = &w; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous_;
    };

    const Registry& registry() const { return registry_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    AssetStore& assets() { return assets_; }
    /// The persistent store; a memory-only one until setStore gives the player's file.
    Store& store() { return *store_; }
    void setStore(std::unique_ptr<Store> s);

    // ---- objects
    // Every way of making an object throws std::logic_error while the world is being destroyed: a
    // moment that runs then (a destruction step) cannot make anything that would outlive it.
    GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
    /// Copies original and its hierarchy. References inside the copy point at the copy; others stay.
    /// The copy's creation and enabling calls run inside. Null parent: a root of the active scene.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    /// Destroys an object or a component at the end of this frame, or after delay seconds of game time.
    void destroy(Object* o, float delay = 0);
    /// Destroys at once.
    void destroyImmediate(Object* o);
    /// Marks a root object so it survives scene loads.
    void surviveSceneLoads(GameObject& root);
    /// Adds a component by registered type name; null (with an error) for an unknown or abstract type.
    Component* addComponent(GameObject& o, std::string_view typeName);
    /// For loaders: an object that gets no moments until finishConstruction is called on its root.
    GameObject& createObjectDeferred(std::string name, Transform* parent, Scene* scene = nullptr);
    /// For loaders: a copy that gets no moments until finishConstruction (into scene, or the active one).
    GameObject& instantiateDeferred(const GameObject& original, Transform* parent, Scene* scene);
    /// Ends construction of root and its hierarchy: creation and enabling calls run now.
    void finishConstruction(GameObject& root);

    // ---- finds (loaded scenes, in creation order, only active objects unless said)
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (o && !o->destroyPending() && (includeInactive || o->activeInHierarchy()) && !o->isTemplate())
                if (T* c = o->getComponent<T>(); c && (includeInactive || c->enabled())) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o && !o->destroyPending() && (includeInactive || o->activeInHierarchy()) && !o->isTemplate())
                for (T* c : o->getComponents<T>())
                    if (includeInactive || c->enabled()) out.push_back(c);
        return out;
    }
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// By name, or by slash path from a root ("Canvas/Pause"); active objects only.
    GameObject* find(std::string_view nameOrPath) const;
    /// By slash path, active or not.
    GameObject* findPath(std::string_view path) const;
    /// Every live object in creation order (inactive ones included).
    std::vector<GameObject*> allObjects() const;

    // ---- messages and scheduled operations
    /// Calls every component on o that registered op (switched-off ones too); no receiver is no error.
    /// Returns how many received it.
    int sendMessage(GameObject& o, std::string_view op, const Arg& arg = {});
    /// Calls op on one component; false (with an error naming the op) when it is not registered
    /// or the argument does not fit.
    bool callOperation(Component& c, std::string_view op, const Arg& arg = {});

    // ---- scenes
    void setProject(ProjectSettings p) { project_ = std::move(p); }
    const ProjectSettings& project() const { return project_; }
    void setSceneSource(SceneSource s) { sceneSource_ = std::move(s); }
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    /// Where prefab templates live: never active, skipped by finds and the dump.
    Scene& templateScene() { return *templateScene_; }
    int buildIndexOf(std::string_view name) const;
    /// Loads at the end of this frame. False (with an error) for a name not in the build list.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    /// Loads now (start-up and tests); false with the message on failure.
    bool loadSceneNow(std::string_view name, std::string* error = nullptr);
    /// Called after each scene switch with the new scene's name.
    int addSceneLoadedListener(std::function<void(const Scene&)> f);
    void removeSceneLoadedListener(int id);

    // ---- application moments
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }
    /// Asks the program to quit: the quit moments run, the store is flushed; quitRequested() turns true.
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // ---- the frame
    /// Runs one frame whose real length is realDt seconds.
    void runFrame(float realDt);
    /// How many physics steps the last frame ran.
    int lastFrameSteps() const { return lastSteps_; }

    // ---- subsystems
    void addSubsystem(std::unique_ptr<Subsystem> s);
    const std::vector<std::unique_ptr<Subsystem>>& subsystems() const { return subsystems_; }
    template <class S>
    S* subsystem() const {
        for (auto& s : subsystems_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }

    // ---- used by Component, Behaviour, GameObject and Task internals
    void componentAttached(Component& c);
    void behaviourEnabledChanged(Behaviour& b);
    void objectActiveChanged(GameObject& o);
    void scheduleOperation(Behaviour& b, std::string_view op, float delay, float interval);
    void cancelScheduled(const Behaviour& b, std::string_view op);
    bool isScheduled(const Behaviour& b, std::string_view op) const;
    SequenceId startSequence(Behaviour& owner, Task task);
    void stopSequence(const Behaviour& owner, SequenceId id);
    void stopSequences(const Behaviour& owner);
    void beginWait(std::coroutine_handle<TaskPromise> h, const wait::Awaiter& a);
    std::size_t sequenceCount() const;
    /// Runs f, logging (not propagating) any failure with what was being called.
    template <class F>
    void guarded(const Component& c, const char* moment, F&& f) {
        if (current_ != this) {  // called from outside a frame (a click fed between frames, a test)
            Scope in(*this);
            guarded(c, moment, std::forward<F>(f));
            return;
        }
        try {
            f();
        } catch (const std::exception& e) {
            reportFailure(c, moment, e.what());
        }
    }

private:
    friend class GameObject;
    friend class Transform;
    struct Invoke;
    using Sequence = RunningSequence;
    struct PendingDestroy {
        std::shared_ptr<LiveBlock> target;
        double at;
    };

    void reportFailure(const Component& c, const char* moment, const char* what);
    GameObject& newObject(std::string name, Scene& scene, bool deferred);
    GameObject& cloneTree(const GameObject& src, Scene& scene,
                          std::vector<std::pair<const Component*, Component*>>& pairs,
                          std::unordered_map<const Object*, Object*>& map);
    void forget(Component& c);
    GameObject& instantiateImpl(const GameObject& original, Transform* parent, const Vec3* position,
                                const Quat* rotation, Scene* scene, bool finish);
    bool switchScene(const std::string& name, const std::shared_ptr<void>& prepared, std::string* error);
    void setRoot(GameObject& o, bool isRoot);
    void activate(GameObject& o);
    void updateRunning(Component& c);
    void runFirstFrameCalls();
    void runInvokes();
    void runSequences(bool physicsStep);
    bool resumeSequence(Sequence& s);
    void linkSequence(Sequence& s);
    void unlinkSequence(Sequence& s);
    void endSequence(Sequence& s);
    /// Destructions inside a batch free nothing and leave the lists holding them alone until the
    /// outermost batch ends, which takes every destroyed object out of its list in one pass each.
    class DestroyBatch;
    void endDestroyBatch();
    void dropDestroyed(std::vector<std::unique_ptr<GameObject>>& dead);
    void moveTree(GameObject& root, Scene& to);
    void runDestroys();
    void destroyNow(Object* o);
    void destroyObject(GameObject& o);
    void destroyComponent(Component& c);
    void compactLists();
    bool inScene(const GameObject& o, const Scene& s) const;
    GameObject* findPathIn(std::string_view path, bool activeOnly) const;
    template <class F>
    void forEachRunning(F&& f);
    /// Like forEachRunning, over the running behaviours whose type overrides that moment.
    template <class F>
    void forEachRunning(FrameMoment moment, F&& f);

    static inline thread_local World* current_ = nullptr;
    const Registry& registry_;
    Time time_;
    Random random_;
    AssetStore assets_;
    std::unique_ptr<Store> store_;
    ProjectSettings project_;
    SceneSource sceneSource_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> templateScene_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null slots compacted now and then
    std::vector<Behaviour*> running_;  // enabled behaviours on active objects; null slots allowed
    // The same, per frame moment: only those whose type overrides it, in the same order.
    std::array<std::vector<Behaviour*>, kFrameMomentCount> runningFor_;
    std::vector<Behaviour*> toStart_;
    std::vector<Invoke> invokes_;
    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::pair<int, std::function<void(const Scene&)>>> sceneLoadedListeners_;
    int nextListenerId_ = 1;
    std::string pendingScene_;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    std::shared_ptr<void> asyncPrepared_;
    bool asyncReady_ = false;
    std::vector<std::unique_ptr<GameObject>> destroyed_;  // freed when the outermost batch ends
    std::vector<std::unique_ptr<Scene>> retiredScenes_;   // switched out while such objects still name them
    int destroyBatchDepth_ = 0;
    bool tearingDown_ = false;
    bool switching_ = false;
    double physicsAccumulator_ = 0;
    int lastSteps_ = 0;
    SequenceId nextSequenceId_ = 1;
    std::uint64_t invokeSerial_ = 0;
    bool appPaused_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    int listsDirty_ = 0;
};

}  // namespace engine
