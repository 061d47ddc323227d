#pragma once
// A crusher: moves between its place and an offset, turning every repeat_time seconds; at 2 units a
// second it reaches the far end only if the way fits in that time.

#include <string>

#include "engine/core/Registry.h"

namespace bramko {

class My_Davilka2 : public engine::Behaviour {
public:
    static constexpr float kSpeed = 2;  // units per second, local space

    /// Not used.
    std::string animator_name;
    /// Game seconds between turns.
    float repeat_time = 2;
    /// The offset from the base position, local units.
    engine::Vec2 magnitude;
    /// The base local position, taken on the first frame.
    float x = 0, y = 0;
    /// At the base (true) or on the way to the offset.
    bool b = false;

    void _Re();

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
