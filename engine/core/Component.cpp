/*
 * Numbers component classes and passes a behaviour's timers, sequences and enable switch on to its
 * world. A component caches its class number, and is<T>() indexes its per-thread answers by it.
 * The forwarding calls go through object_, so the component must already be attached to an object.
 */
#include "engine/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

namespace {
struct ClassSlots {
    std::mutex lock;
    std::unordered_map<std::type_index, int> slots;
    std::vector<const std::type_info*> classes;
};
ClassSlots& classSlots() {
    static ClassSlots s;
    return s;
}
}  // namespace

int Component::slotOfClass(const std::type_info& t) {
    ClassSlots& s = classSlots();
    std::lock_guard<std::mutex> held(s.lock);
    // A new class takes the current length of classes as its number: the first gets 0, the second
    // 1. A known class keeps the number it has.
    auto [it, added] = s.slots.emplace(std::type_index(t), int(s.classes.size()));
    if (added) s.classes.push_back(&t);
    return it->second;
}

const std::type_info& Component::classOfSlot(int slot) {
    ClassSlots& s = classSlots();
    std::lock_guard<std::mutex> held(s.lock);
    // The slot must be one that slotOfClass gave out. The reference outlives the lock because
    // type_info objects last until the program ends.
    return *s.classes[std::size_t(slot)];
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

bool Component::enabledInHierarchy() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the world is told, so enabledInHierarchy() already gives the new answer inside
    // that call.
    enabled_ = on;
    world().behaviourEnabledChanged(*this);
}

void Behaviour::schedule(std::string_view op, float delay) {
    world().scheduleOperation(*this, op, delay, -1);
}
void Behaviour::scheduleRepeating(std::string_view op, float delay, float interval) {
    world().scheduleOperation(*this, op, delay, interval);
}
void Behaviour::cancelScheduled() { world().cancelScheduled(*this, {}); }
void Behaviour::cancelScheduled(std::string_view op) { world().cancelScheduled(*this, op); }
bool Behaviour::isScheduled(std::string_view op) const { return world().isScheduled(*this, op); }

SequenceId Behaviour::startSequence(Task task) { return world().startSequence(*this, std::move(task)); }
void Behaviour::stopSequence(SequenceId id) { world().stopSequence(*this, id); }
void Behaviour::stopAllSequences() { world().stopSequences(*this); }

}  // namespace engine
