#pragma once

namespace engine {
class Registry;
}

namespace OrvexEngine {

/// Registers the framework's component types: Orvex, PoolManager, Observable and the localization package.
void registerFrameworkTypes(engine::Registry& r);

}  // namespace OrvexEngine
