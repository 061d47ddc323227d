/*
 * Picks a walking direction from the object's x and two turning points, then writes it to the body
 * as horizontal velocity. The vertical velocity is passed through, so falling is not disturbed.
 */
#include "game/enemies/New.h"

namespace bramko {

void New::onFrame() {
    // Uses the direction of the previous frame, so a turn shows one frame later.
    if (SpREnemy) SpREnemy->setFlipX(OnRight);
    if (Points.size() < 2 || !Points[0] || !Points[1]) return;
    const float x = transform().position().x;
    // Between the points OnRight keeps its value. With points at 2 and 8 the walker turns right
    // below 2 and left above 8.
    if (x < Points[0]->position().x)
        OnRight = true;
    else if (x > Points[1]->position().x)
        OnRight = false;
    if (EnemyRgb) EnemyRgb->setVelocity({OnRight ? Speed : -Speed, EnemyRgb->velocity().y});
}

void New::registerType(engine::Registry& r) {
    r.add<New>("New", "game")
        .field("Speed", &New::Speed)
        .field("Points", &New::Points)
        .field("EnemyRgb", &New::EnemyRgb)
        .field("SpREnemy", &New::SpREnemy)
        .field("OnRight", &New::OnRight);
}

}  // namespace bramko
