/*
 * Moves the object at constant speed toward one of two local points, with b choosing the target:
 * the base when true, the offset point when false. A repeating call flips b on a timer, whether or
 * not the target has been reached.
 */
#include "game/world/My_Davilka2.h"

#include "engine/core/World.h"

namespace bramko {

void My_Davilka2::onFirstFrame() {
    engine::Vec3 p = transform().localPosition();
    x = p.x;
    y = p.y;
    scheduleRepeating("_Re", 0, repeat_time);
}

void My_Davilka2::_Re() { b = !b; }

void My_Davilka2::onFrame() {
    engine::Vec3 target = b ? engine::Vec3{x, y, 0} : engine::Vec3{x + magnitude.x, y + magnitude.y, 0};
    engine::Vec3 p = transform().localPosition();
    engine::Vec3 d = target - p;
    float left = d.length();
    float step = kSpeed * world().time().frameTime;
    // Within one step the target itself is taken, which prevents overshoot and division by a zero
    // length. A 0.02 s frame gives a step of 0.04, so from 1 unit away it covers 4% of d.
    transform().setLocalPosition(left <= step || left == 0 ? target : p + d * (step / left));
}

void My_Davilka2::registerType(engine::Registry& r) {
    r.add<My_Davilka2>("My_Davilka2", "game")
        .field("animator_name", &My_Davilka2::animator_name)
        .field("repeat_time", &My_Davilka2::repeat_time)
        .field("magnitude", &My_Davilka2::magnitude)
        .field("x", &My_Davilka2::x)
        .field("y", &My_Davilka2::y)
        .field("b", &My_Davilka2::b)
        .op("_Re", &My_Davilka2::_Re);
}

}  // namespace bramko
