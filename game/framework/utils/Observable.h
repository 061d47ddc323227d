#pragma once
// Observer pattern: an observable scene component keeps its observers in the order added and tells each
// of them about a change. Observers are not owned; one must be removed before it is destroyed.

#include <any>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

namespace OrvexEngine::DesignPatterns {

class Observer {
public:
    virtual ~Observer() = default;
    virtual void OnChanged(const std::any& obj) = 0;
};

/// Marks the observable role.
class IObservable {
public:
    virtual ~IObservable() = default;
};

class Observable : public engine::Behaviour, public IObservable {
public:
    /// Appends `obs`; the same observer may be added more than once.
    virtual void AddObserver(Observer* obs);
    /// Calls OnChanged(obj) on each observer by index from the first. The count is read again before each
    /// call, so observers may add or remove observers (themselves included) while being told: one added
    /// is told in the same pass; removing an entry at or before the current one shifts the rest down, so
    /// the observer that moves into the current slot is skipped in this pass.
    virtual void NotifyObservers(const std::any& obj);
    /// The same with this observable (as Observable*) as the argument.
    virtual void NotifyObservers();
    virtual void RemoveAllObservers();
    /// Removes the first occurrence of `obs`.
    virtual void RemoveObserver(Observer* obs);
    virtual bool HasObserver(Observer* obs) const;

protected:
    std::vector<Observer*> observers;
};

/// Registers Observable with the type registry.
void registerObservable(engine::Registry& r);

}  // namespace OrvexEngine::DesignPatterns
