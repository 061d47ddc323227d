#pragma once

namespace engine {
class Registry;
}

namespace OrvexEngine {

/// Registers the framework's component types: Orvex, PoolManager and Observable.
void registerFrameworkTypes(engine::Registry& r);

}  // namespace OrvexEngine
