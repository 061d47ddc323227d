/*
 * Holds raw observer pointers in one list, in the order added, and passes a boxed value to each
 * entry in turn.
 */
#include "game/framework/utils/Observable.h"

#include <algorithm>

#include "engine/core/Registry.h"

namespace OrvexEngine::DesignPatterns {

void Observable::AddObserver(Observer* obs) { observers.push_back(obs); }

void Observable::NotifyObservers(const std::any& obj) {
    // By index, never by iterator: OnChanged may change the list under us.
    for (std::size_t i = 0; i < observers.size(); ++i) {
        // Copied out first, because OnChanged may grow the list and move its storage. A null entry
        // can be added, so it is skipped here.
        Observer* observer = observers[i];
        if (observer) observer->OnChanged(obj);
    }
}

// The box holds exactly an Observable*, so an observer must cast to that type and not to a derived
// class.
void Observable::NotifyObservers() { NotifyObservers(std::any(this)); }

void Observable::RemoveAllObservers() { observers.clear(); }

void Observable::RemoveObserver(Observer* obs) {
    auto it = std::find(observers.begin(), observers.end(), obs);
    if (it != observers.end()) observers.erase(it);
}

bool Observable::HasObserver(Observer* obs) const {
    return std::find(observers.begin(), observers.end(), obs) != observers.end();
}

void registerObservable(engine::Registry& r) { r.add<Observable>("Observable", "framework"); }

}  // namespace OrvexEngine::DesignPatterns
