/*
 * Works out the strip's place from the game clock and the position kept on the first frame,
 * instead of moving it step by step.
 */
#include "game/world/BackgroundMoveScript.h"

#include "engine/core/World.h"
#include "game/world/ScrollBackground.h"

namespace bramko {

void BackgroundMoveScript::onFirstFrame() { startPos = transform().localPosition().xy(); }

void BackgroundMoveScript::onFrame() {
    // With speed 2 and loop length 10, 3 s gives -6, which wraps to 4; the offset falls toward 0,
    // then jumps back up.
    newPos = repeatAlong(-(float(world().time().time) * scrollSpeed), scrollOffset);
    transform().setLocalPosition({startPos.x + newPos, startPos.y, 0});
}

void BackgroundMoveScript::registerType(engine::Registry& r) {
    r.add<BackgroundMoveScript>("BackgroundMoveScript", "game")
        .field("scrollSpeed", &BackgroundMoveScript::scrollSpeed)
        .field("scrollOffset", &BackgroundMoveScript::scrollOffset)
        .field("startPos", &BackgroundMoveScript::startPos)
        .field("newPos", &BackgroundMoveScript::newPos);
}

}  // namespace bramko
