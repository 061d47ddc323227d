#pragma once
// A background layer that drifts at a constant speed, optionally dragging the main camera with it.
// In the two levels around the flight it also shows its decorations only on one side of an x line.

#include <vector>

#include "engine/core/Registry.h"

namespace bramko {

class ScrollingScript : public engine::Behaviour {
public:
    /// Units/s; only x is used, for both axes.
    engine::Vec2 speed{2, 2};
    engine::Vec2 direction{-1, 0};
    /// The main camera moves by the same amount every frame.
    bool isLinkedToCamera = false;
    /// The decorations shown or hidden at step; the children are appended on the first frame.
    std::vector<engine::Ref<engine::GameObject>> _clouds;
    /// The decoration rule is on.
    bool deregabl = false;
    /// The x line of the decoration rule, in world units.
    float step = 0;

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    void showDecorations();
};

}  // namespace bramko
