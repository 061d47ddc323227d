/*
 * Turns a click on the button of this component's own game object into a language change and an
 * optional scene load; without a button nothing is subscribed.
 */
#include "game/framework/localization/Flag.h"

#include "engine/ui/Button.h"
#include "game/framework/localization/LocalizedLanguage.h"
#include "game/framework/localization/QuelmLocalization.h"

namespace OrvexEngine::Localization {

void Flag::onFirstFrame() {
    auto* button = gameObject().getComponent<engine::ui::Button>();
    if (!button) return;
    engine::Ref<Flag> self = this;
    // _Choose reads the fields at click time, so changes made to them after this subscription
    // still count.
    button->onClick.add([self] {
        if (self) self->_Choose();
    });
}

void Flag::_Choose() {
    QuelmLocalization::ChangeLanguage(language);
    if (loadNextLevel) QuelmLocalization::LoadNextLevel();
}

void Flag::registerType(engine::Registry& r) {
    r.add<Flag>("Flag", "framework")
        .field("language", &Flag::language)
        .field("loadNextLevel", &Flag::loadNextLevel)
        .op("_Choose", &Flag::_Choose);
}

}  // namespace OrvexEngine::Localization
