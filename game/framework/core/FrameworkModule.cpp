/*
 * Gathers the registration of the framework's components into one call on a single registry. Most
 * types bring a registration function of their own, which adds the type together with any fields
 * it has; the rest are added directly by name.
 */
#include "game/framework/core/FrameworkModule.h"

#include "engine/core/Registry.h"
#include "game/framework/audio/PlaySoundOnClick.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/audio/SoundManagerUI.h"
#include "game/framework/core/Orvex.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/localization/LocalizationModule.h"
#include "game/framework/pools/PoolManager.h"
#include "game/framework/ui/BackButtonManager.h"
#include "game/framework/ui/RateUsManager.h"
#include "game/framework/ui/Timer.h"
#include "game/framework/ui/Toast.h"
#include "game/framework/utils/Helper.h"
#include "game/framework/utils/Observable.h"
#include "game/framework/utils/SceneLoader.h"

namespace OrvexEngine {

void registerFrameworkTypes(engine::Registry& r) {
    // Orvex and PoolManager are added here with a name and group only, so no field of theirs is
    // registered at this point. A new component needs a line in this function too, along with its
    // include above.
    r.add<Orvex>("Orvex", "framework");
    r.add<ResourceManagement::PoolManager>("PoolManager", "framework");
    DesignPatterns::registerObservable(r);
    Localization::registerLocalizationTypes(r);
    SoundManager::registerType(r);
    SoundManagerUI::registerType(r);
    PlaySoundOnClick::registerType(r);
    Timer::registerType(r);
    Toast::registerType(r);
    BackButtonManager::registerType(r);
    InputManager::registerType(r);
    RateUsManager::registerType(r);
    Helper::registerType(r);
    SceneLoader::registerType(r);
}

}  // namespace OrvexEngine
