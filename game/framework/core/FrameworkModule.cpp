#include "game/framework/core/FrameworkModule.h"

#include "engine/core/Registry.h"
#include "game/framework/core/Orvex.h"
#include "game/framework/localization/LocalizationModule.h"
#include "game/framework/pools/PoolManager.h"
#include "game/framework/utils/Observable.h"

namespace OrvexEngine {

void registerFrameworkTypes(engine::Registry& r) {
    r.add<Orvex>("Orvex", "framework");
    r.add<ResourceManagement::PoolManager>("PoolManager", "framework");
    DesignPatterns::registerObservable(r);
    Localization::registerLocalizationTypes(r);
}

}  // namespace OrvexEngine
