/*
 * Shows a shared counter as a row of icons, refreshed every frame.
 */
#include "game/player/HPcontrol.h"

namespace bramko {

namespace {
constexpr int kIcons = 8;  // hit points shown, one icon each
}  // namespace

void HPcontrol::onFirstFrame() {
    // The counter is static, so the first frame of any instance refills it for all of them.
    health = kIcons;
    for (auto* p : papers) (*p)->setActive(true);
}

void HPcontrol::onFrame() {
    if (health > kIcons) health = kIcons;
    // A negative count leaves the icons as they were, while 0 switches them all off; 3 lights the
    // first three.
    if (health < 0) return;
    for (int k = 1; k <= kIcons; ++k) (*papers[k - 1])->setActive(k <= health);
}

void HPcontrol::registerType(engine::Registry& r) {
    r.add<HPcontrol>("HPcontrol", "game")
        .field("paper1", &HPcontrol::paper1)
        .field("paper2", &HPcontrol::paper2)
        .field("paper3", &HPcontrol::paper3)
        .field("paper4", &HPcontrol::paper4)
        .field("paper5", &HPcontrol::paper5)
        .field("paper6", &HPcontrol::paper6)
        .field("paper7", &HPcontrol::paper7)
        .field("paper8", &HPcontrol::paper8);
}

}  // namespace bramko
