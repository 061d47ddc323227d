#include "engine/anim/AnimSystem.h"

#include "engine/anim/Animator.h"

namespace engine::anim {

void AnimSystem::add(Animator& a) {
    if (a.slot >= 0) return;
    a.slot = int(animators_.size());
    animators_.push_back(&a);
}

void AnimSystem::componentDestroyed(World&, Component& c) {
    auto* a = dynamic_cast<Animator*>(&c);
    if (!a || a->slot < 0) return;
    if (size_t(a->slot) < animators_.size() && animators_[size_t(a->slot)] == a) {
        Animator* last = animators_.back();
        animators_[size_t(a->slot)] = last;
        last->slot = a->slot;
        animators_.pop_back();
    }
    a->slot = -1;
}

void AnimSystem::lateFrame(World& w) {
    const float dt = w.time().frameTime;
    // An event may destroy animators (removing them from the list) or make new ones (appended):
    // walk by index and re-check the slot.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a->enabledInHierarchy()) continue;
        w.guarded(*a, "animation", [&] { a->advance(dt); });
        if (i < animators_.size() && animators_[i] != a) --i;  // swapped out: visit the newcomer
    }
}

}  // namespace engine::anim
