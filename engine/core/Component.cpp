#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    world().behaviourEnabledChanged(*this);
}

void Behaviour::invoke(std::string_view op, float delay) { world().scheduleInvoke(*this, op, delay, -1); }
void Behaviour::invokeRepeating(std::string_view op, float delay, float interval) {
    world().scheduleInvoke(*this, op, delay, interval);
}
void Behaviour::cancelInvoke() { world().cancelInvokes(*this, {}); }
void Behaviour::cancelInvoke(std::string_view op) { world().cancelInvokes(*this, op); }
bool Behaviour::isInvoking(std::string_view op) const { return world().isInvoking(*this, op); }

SequenceId Behaviour::startSequence(Task task) { return world().startSequence(*this, std::move(task)); }
void Behaviour::stopSequence(SequenceId id) { world().stopSequence(*this, id); }
void Behaviour::stopAllSequences() { world().stopSequences(*this); }

}  // namespace engine
