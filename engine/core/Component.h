#pragma once
// Components and behaviours: what the world calls at each moment of a frame.
// The order of the moments within one frame is written down in World.h.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class Component;
class GameObject;
struct RunningSequence;
class Transform;
class World;
struct TypeInfo;

/// What a contact callback learns about the other side.
struct Contact {
    Component* ownCollider = nullptr;    ///< our collider in this contact
    Component* otherCollider = nullptr;  ///< the partner's collider
    GameObject* other = nullptr;         ///< the partner collider's object
    Vec2 point;                          ///< a contact point in world units (solid contacts)
    Vec2 normal;                         ///< from us towards the partner (solid contacts)
    Vec2 relativeVelocity;               ///< partner's velocity minus ours at the start of contact
};

/// The moments the world calls on every running behaviour each frame or physics step, by index; as
/// bits (1 << index) they say which of them a type overrides.
enum FrameMoment : int { kOnFrame, kOnAfterFrame, kOnPhysicsStep, kOnGui, kFrameMomentCount };
inline constexpr unsigned kEveryFrameMoment = (1u << kFrameMomentCount) - 1;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    /// Registered type, or null for an unregistered test type.
    const TypeInfo* type() const { return type_; }
    /// Registered type name, or "Component".
    std::string_view typeName() const;

    /// Behaviours can be switched off; every other component is always on.
    virtual bool isBehaviour() const { return false; }
    bool enabled() const { return enabled_; }
    /// Switched on and on an object active in the hierarchy.
    bool enabledInHierarchy() const;

    /// A small number standing for the component's class, the same for every component of that class.
    int classSlot() const {
        if (classSlot_ < 0) classSlot_ = slotOfClass(typeid(*this));
        return classSlot_;
    }
    /// Whether the component is a T (a class derived from Component): dynamic_cast's answer, kept per
    /// class, since its name comparisons cost far more than the rest of a component lookup.
    template <class T>
    bool is() const {
        static_assert(std::is_base_of_v<Component, T>);
        thread_local std::vector<signed char> known;  // by class slot; -1: not asked yet
        const auto slot = std::size_t(classSlot());
        if (slot >= known.size()) known.resize(slot + 1, -1);
        signed char& k = known[slot];
        if (k >= 0) return k == 1;
        const bool answer = dynamic_cast<const T*>(this) != nullptr;
        // Kept only when asked of a whole object of its class (not from inside a base's destructor).
        if (typeid(*this) == classOfSlot(int(slot))) k = answer ? 1 : 0;
        return answer;
    }

    // Moments. Creation and destruction reach every component; the rest are called on behaviours.
    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void onEnable() {}
    virtual void onDisable() {}

protected:
    Component() = default;
    bool enabled_ = true;

private:
    friend class World;
    friend class GameObject;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool created_ = false;  // onCreate ran
    bool running_ = false;  // onEnable ran and onDisable has not (enabled and active)
    bool started_ = false;  // onFirstFrame ran
    int runSlot_ = -1;      // index in the world's list of running behaviours
    int momentSlot_[kFrameMomentCount] = {-1, -1, -1, -1};  // index in the world's list per frame moment
    int startSlot_ = -1;  // index in the world's list of behaviours waiting for their first frame
    mutable int classSlot_ = -1;
    static int slotOfClass(const std::type_info& t);
    static const std::type_info& classOfSlot(int slot);
};

class Behaviour : public Component {
public:
    bool isBehaviour() const override { return true; }
    void setEnabled(bool on);

    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onTriggerBegin(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerEnd(const Contact&) {}
    virtual void onCollisionBegin(const Contact&) {}
    virtual void onCollisionStay(const Contact&) {}
    virtual void onCollisionEnd(const Contact&) {}
    /// A renderer of the object entered the view of some camera.
    virtual void onBecameVisible() {}
    /// The object's renderers left the view of every camera.
    virtual void onBecameInvisible() {}
    virtual void onGui() {}
    virtual void onSceneLoaded(std::string_view sceneName) {}
    virtual void onAppPause(bool paused) {}
    virtual void onAppQuit() {}

    // Operations scheduled by their registered name, in game time. They keep running while the
    // behaviour is switched off and end with it.
    void schedule(std::string_view op, float delay);
    void scheduleRepeating(std::string_view op, float delay, float interval);
    void cancelScheduled();
    void cancelScheduled(std::string_view op);
    bool isScheduled(std::string_view op) const;

    // Timed sequences. The first step runs inside the call. They end with the behaviour and when its
    // object is deactivated.
    SequenceId startSequence(Task task);
    void stopSequence(SequenceId id);
    void stopAllSequences();

protected:
    Behaviour() = default;

private:
    friend class World;
    RunningSequence* sequences_ = nullptr;  // this behaviour's running sequences, linked through them
};

}  // namespace engine
