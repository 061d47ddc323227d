#pragma once
// Steps every running Animator once per frame (World frame step 6, with the late work).

#include <vector>

#include "engine/core/World.h"

namespace engine::anim {

class Animator;

class AnimSystem : public Subsystem {
public:
    void lateFrame(World& w) override;
    void componentDestroyed(World&, Component& c) override;
    void add(Animator& a);
    std::size_t count() const { return animators_.size(); }

private:
    std::vector<Animator*> animators_;
};

}  // namespace engine::anim
