/*
 * Counts frames until more than updateInterval of real time has passed, then turns the count into
 * a rate and opens a new window. A sequence started on the first frame waits and saves the latest
 * closed window's rate.
 */
#include "game/world/My_FPS.h"

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

void My_FPS::onFirstFrame() {
    lastInterval = world().time().realTime;
    frames = 0;
    startSequence(storeLater());
}

engine::Task My_FPS::storeLater() {
    co_await engine::wait::seconds(kStoreAfter);
    world().store().setFloat(keys::Fps.name, fps);
}

void My_FPS::onFrame() {
    ++frames;
    double now = world().time().realTime;
    if (lastInterval + updateInterval < now) {
        // Dividing by the time really elapsed allows for a window that runs over: 31 frames in
        // 0.52 s give about 59.6.
        fps = float(frames / (now - lastInterval));
        frames = 0;
        lastInterval = now;
    }
}

void My_FPS::registerType(engine::Registry& r) {
    r.add<My_FPS>("My_FPS", "game")
        .field("updateInterval", &My_FPS::updateInterval)
        .field("lastInterval", &My_FPS::lastInterval)
        .field("frames", &My_FPS::frames)
        .field("fps", &My_FPS::fps);
}

}  // namespace bramko
