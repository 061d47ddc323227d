/*
 * Passes the address given to the registered `_Link` operation on to the platform; without a
 * platform the call does nothing.
 */
#include "game/flow/My_Link.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace bramko {

void My_Link::_Link(std::string url) {
    if (auto* p = engine::platform::Platform::of(world())) p->openUrl(url);
}

void My_Link::registerType(engine::Registry& r) {
    r.add<My_Link>("My_Link", "game").op("_Link", &My_Link::_Link);
}

}  // namespace bramko
