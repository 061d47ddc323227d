#pragma once
// The boss's health on screen: a filled image showing how much of its hit points are left. The
// health is read by field name from the boss's health component, reached by its registered type
// name, so one bar serves every boss whatever its health component is called.

#include <optional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

namespace bramko {

class BossBar : public engine::Behaviour {
public:
    /// The boss; a boss that is gone (destroyed) shows an empty bar.
    engine::Ref<engine::GameObject> boss;
    /// Registered type name of the boss's health component ("VorganHP", "Boss2HP", ...).
    std::string healthType;
    /// Its number field that holds the hit points.
    std::string healthField = "hp";
    /// Hit points of a full bar; 0 takes the first value read as full.
    float fullHealth = 0;
    /// The filled image: its fill amount is the share of hit points left.
    engine::Ref<engine::ui::Image> fill;

    void onFrame() override;

    /// Share of full health left (0..1) as last shown.
    float shown() const { return shown_; }

    static void registerType(engine::Registry& r);

private:
    /// The hit points now, or nothing when the boss or its health cannot be read.
    std::optional<float> readHealth();
    void show(float share);

    float shown_ = 1;
    bool reported_ = false;
};

}  // namespace bramko
