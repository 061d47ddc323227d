/*
 * Empties the pools through their untyped base; a later Pop finds its pool still registered and
 * makes interpolations one at a time.
 */
#include "game/framework/interpolation/InterpolationManager.h"

namespace OrvexEngine::Interpolations {

InterpolationManager::InterpolationManager() = default;
InterpolationManager::~InterpolationManager() = default;

void InterpolationManager::Clear() {
    for (auto& [type, pool] : pools) pool->Clear();
}

}  // namespace OrvexEngine::Interpolations
