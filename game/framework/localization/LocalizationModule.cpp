/*
 * Hands the one registry to each type's own registerType in turn, so what a type exposes is kept
 * beside that type; a further localization type would need its call added here.
 */
#include "game/framework/localization/LocalizationModule.h"

#include "game/framework/localization/Flag.h"
#include "game/framework/localization/LocalizedAudio.h"
#include "game/framework/localization/LocalizedSprite.h"
#include "game/framework/localization/LocalizedString.h"
#include "game/framework/localization/QuelmLocalization.h"

namespace OrvexEngine::Localization {

void registerLocalizationTypes(engine::Registry& r) {
    QuelmLocalization::registerType(r);
    LocalizedString::registerType(r);
    LocalizedSprite::registerType(r);
    LocalizedAudio::registerType(r);
    Flag::registerType(r);
}

}  // namespace OrvexEngine::Localization
