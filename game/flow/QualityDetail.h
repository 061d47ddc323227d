#pragma once
// Scenery that only the higher graphics qualities draw: the object is shown while the quality level
// is at least minLevel, and follows every change of the setting.

#include "engine/core/Registry.h"

namespace bramko {

class QualityDetail : public engine::Behaviour {
public:
    /// The lowest quality level that shows the object's first child.
    int minLevel = 1;

    void onEnable() override;
    void onDisable() override;

    static void registerType(engine::Registry& r);

private:
    void follow(int level);
    int listener_ = 0;
};

}  // namespace bramko
