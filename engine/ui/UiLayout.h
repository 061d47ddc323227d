#pragma once
// The state of one pass over a canvas tree (layout, and drawing when asked), shared by the layout
// and the drawing of the UI system.

#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/UiSystem.h"

namespace engine::ui {

struct UiSystem::Frame {
    bool draw = false;
    float scale = 1;
    Vec2 screen;
    std::function<Rect(const Rect&)> toScreen;
    std::vector<std::pair<Dropdown*, Rect>> lists;
    // Carried down the hierarchy (saved and restored around each child).
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
};

}  // namespace engine::ui
