#pragma once
// A train that shows up when the hero reaches its spot and races off along its own x axis, gone two
// seconds later.

#include "engine/core/Registry.h"

namespace bramko {

class My_Train : public engine::Behaviour {
public:
    static constexpr float kSpeed = 7;     // units per second along the train's own x axis
    static constexpr float kLifetime = 2;  // game seconds from the hero's touch to the end

    bool can_run = false;

    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;

    static void registerType(engine::Registry& r);

private:
    void show(bool on);
};

}  // namespace bramko
