/*
 * Keeps a per-thread stack of the objects whose creation or enabling step is running, and consults
 * it to choose between deferred and immediate destruction of a duplicate.
 */
#include "game/framework/core/Singleton.h"

#include <algorithm>
#include <vector>

namespace OrvexEngine::DesignPatterns::detail {

namespace {
thread_local std::vector<engine::GameObject*> runningMoments;

const engine::Transform* RootTransform(const engine::GameObject& o) {
    const engine::Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t;
}
}  // namespace

MomentScope::MomentScope(engine::GameObject& o) { runningMoments.push_back(&o); }

// Removes the newest entry whichever object it is, so scopes must end in the reverse order of
// their start.
MomentScope::~MomentScope() { runningMoments.pop_back(); }

bool MomentScope::Touches(const engine::GameObject& o) {
    const engine::Transform* root = RootTransform(o);
    return std::any_of(runningMoments.begin(), runningMoments.end(),
                       [&](const engine::GameObject* m) { return RootTransform(*m) == root; });
}

void DestroyDuplicate(engine::World& w, engine::Component& duplicate, const engine::Component& kept) {
    engine::GameObject& o = duplicate.gameObject();
    engine::Object* target = &o;
    // Destroying the whole object here would take the kept component down with it.
    if (kept.transform().isChildOf(o.transform())) target = &duplicate;
    if (MomentScope::Touches(o))
        w.destroy(target);
    else
        w.destroyImmediate(target);
}

engine::GameObject& RootOf(engine::GameObject& o) { return o.transform().root().gameObject(); }

}  // namespace OrvexEngine::DesignPatterns::detail
