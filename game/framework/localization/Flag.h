#pragma once
// A flag button: a click makes its language current and, when asked, loads the store's next scene.

#include "engine/core/Registry.h"
#include "game/framework/localization/Language.h"

namespace OrvexEngine::Localization {

class Flag : public engine::Behaviour {
public:
    Language language = Language::English;
    bool loadNextLevel = false;

    /// What a click does; also bindable from data.
    void _Choose();

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace OrvexEngine::Localization
