#pragma once
// Base of every framework service that exists once per running game. T derives from Singleton<T>.
//
// Instance finds the one active component of type T, or makes an object named after T's full type
// name with one on it, and marks the root of its hierarchy to survive scene loads. Any other active
// component found later is destroyed, and the stored one kept. The lookup holds a lock per type; it is
// re-entrant because making the component runs its creation and enabling steps, which look the instance up
// again.

#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/framework/core/Debugger.h"
#include "game/framework/utils/TypeName.h"

namespace OrvexEngine::DesignPatterns {

namespace detail {

/// Marks an object whose singleton creation or enabling step is running. Destroying an object of that
/// hierarchy at once would pull it out from under the engine while it is activating it, so such a
/// duplicate is destroyed at the end of the frame instead (it stops being found at once either way).
class MomentScope {
public:
    explicit MomentScope(engine::GameObject& o);
    ~MomentScope();
    MomentScope(const MomentScope&) = delete;
    MomentScope& operator=(const MomentScope&) = delete;
    static bool Touches(const engine::GameObject& o);
};

/// Destroys a duplicate's object: at once, or at the end of the frame while its own moments run. Only
/// the duplicate component goes when its object also holds the kept one or is one of its parents.
void DestroyDuplicate(engine::World& w, engine::Component& duplicate, const engine::Component& kept);

engine::GameObject& RootOf(engine::GameObject& o);

}  // namespace detail

template <typename T>
class Singleton : public engine::Behaviour {
public:
    /// The one instance; made on first use. Null only when no world is running.
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> lock(_lock);
        InitType();
        engine::World* w = engine::World::current();
        if (!w) return _instance.get();
        if (_instance && &_instance->world() != w) _instance = nullptr;  // another world's
        if (!_instance) {
            std::vector<T*> found = w->template findAll<T>();
            _instance = found.empty() ? nullptr : found.front();
            if (found.size() >= 2) {
                Debugger::LogError("[Singleton]- There should never be more than 1 singleton! ");
                return _instance.get();
            }
            if (!_instance) {
                engine::GameObject& o = w->createObject(Utils::FullTypeName(*_type));
                T* made = o.template addComponent<T>();
                _instance = made;
            }
            if (T* inst = _instance.get()) w->surviveSceneLoads(detail::RootOf(inst->gameObject()));
        } else {
            // The stored instance stays whatever the scene order (an older duplicate may wake later).
            std::vector<T*> found = w->template findAll<T>();
            if (found.size() >= 2) {
                // Destruction moments may take others with them: hold them by reference.
                std::vector<engine::Ref<T>> others(found.begin(), found.end());
                for (const engine::Ref<T>& other : others)
                    if (other && _instance && other != _instance.get() && !other->destroyPending())
                        detail::DestroyDuplicate(*w, *other, *_instance);
            }
        }
        return _instance.get();
    }

    /// True when the scene search finds no active component of type T.
    static bool IsMissingInScene() {
        engine::World* w = engine::World::current();
        return !w || w->template findFirst<T>() == nullptr;
    }

    /// Destroys the stored instance's object at the end of the frame; the stored reference then counts
    /// as missing.
    static void DestroySingleton() {
        if (T* inst = _instance.get()) inst->world().destroy(&inst->gameObject());
    }

protected:
    /// The enabling step: stores the instance and appends " (Singleton)" to its object's name (again at
    /// every enabling). Services that extend it call this first.
    void onEnable() override {
        T* inst = nullptr;
        {
            detail::MomentScope scope(gameObject());
            inst = Instance();
        }
        _instance = inst;
        if (inst) inst->gameObject().name += " (Singleton)";
    }

    static inline engine::Ref<T> _instance;
    static inline const std::type_info* _type = nullptr;
    static inline std::recursive_mutex _lock;

private:
    static void InitType() {
        if (!_type) _type = &typeid(T);
    }
};

}  // namespace OrvexEngine::DesignPatterns

namespace OrvexEngine {
using DesignPatterns::Singleton;
}
