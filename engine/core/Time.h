#pragma once
// The world's clocks. Game time is scaled and stands still at time scale 0; real time always runs.

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;              ///< game seconds since start (scaled)
    double realTime = 0;          ///< real seconds since start, as the frame loop measured them
    double physicsTime = 0;       ///< game time of the current or last physics step
    float frameTime = 0;          ///< game seconds of this frame (the fixed step inside a physics step)
    float realFrameTime = 0;      ///< real seconds of this frame
    float timeScale = 1;          ///< 0 stops game time; negative values are refused
    float physicsStep = 0.02f;    ///< physics step in game seconds
    float maxFrameTime = 0.25f;   ///< a longer real frame counts as this long (no spiral after a stall)
    int maxStepsPerFrame = 8;     ///< at most this many physics steps in one frame
    std::int64_t frameCount = 0;  ///< frames completed
    bool inPhysicsStep = false;
};

}  // namespace engine
