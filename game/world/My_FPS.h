#pragma once
// Measures the frame rate over windows of real time and stores it once, 2 s into the scene, under
// "FPS" for the level loader.

#include "engine/core/Registry.h"
#include "engine/core/Task.h"

namespace bramko {

class My_FPS : public engine::Behaviour {
public:
    /// Game seconds from the first frame to the store.
    static constexpr float kStoreAfter = 2;

    /// Seconds of real time per measuring window.
    float updateInterval = 0.5f;
    /// Real seconds since start-up at which the current window began.
    double lastInterval = 0;
    int frames = 0;
    /// Frames per second of the last closed window; 0 until one closes.
    float fps = 0;

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Task storeLater();
};

}  // namespace bramko
