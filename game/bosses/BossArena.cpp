/*
 * Stateless helpers: one mirrors a transform horizontally to face a given x, the other passes one
 * on/off value to every laser found.
 */
#include "game/bosses/BossArena.h"

#include "game/enemies/My_Lazer.h"

namespace bramko {

namespace {
void negateHorizontalScale(engine::Transform& self) {
    engine::Vec3 s = self.localScale();
    self.setLocalScale({-s.x, s.y, s.z});
}
}  // namespace

void faceHeroByWorldScale(engine::Transform& self, float heroX) {
    const float x = self.position().x;
    // Heading left from scale 1 gives -1; a hero at exactly the same x changes nothing.
    if (heroX < x && self.worldScale().x == 1) negateHorizontalScale(self);
    if (heroX > x && self.worldScale().x == -1) negateHorizontalScale(self);
}

void switchArenaLasers(engine::World& w, bool on) {
    for (My_Lazer* laser : w.findAll<My_Lazer>()) laser->_Lazer_On_Off(on);
}

}  // namespace bramko
