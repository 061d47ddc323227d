#pragma once
// A UI strip that scrolls like a ticker: the first child slides left a little each frame and starts
// over once it has gone its length (the title screen's drifting backdrop).

#include "engine/core/Registry.h"
#include "engine/ui/UiRect.h"

namespace bramko {

class My_Canvas : public engine::Behaviour {
public:
    static constexpr float kStepPerFrame = -0.2f;  // canvas units per frame (follows the frame rate)
    static constexpr float kStartOver = -990;      // local x past which the strip goes back to 0

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::ui::UiRect> rect;
};

}  // namespace bramko
