/*
 * Looks assets up by kind and path, calling the kind's registered loader only when the cache has
 * no entry. The loader receives the store itself, so it can load other assets it depends on.
 */
#include "engine/core/Asset.h"

namespace engine {

void AssetStore::addLoader(const std::type_info& kind, std::string kindName, Loader loader) {
    kinds_[std::type_index(kind)] = Kind{std::move(kindName), std::move(loader)};
}

bool AssetStore::hasLoader(const std::type_info& kind) const {
    return kinds_.count(std::type_index(kind)) > 0;
}

std::shared_ptr<Asset> AssetStore::load(const std::type_info& kind, const std::string& path,
                                        std::string& error) {
    std::type_index key(kind);
    auto cached = cache_.find(std::pair<std::type_index, std::string_view>(key, path));
    if (cached != cache_.end()) return cached->second;
    auto k = kinds_.find(key);
    if (k == kinds_.end()) {
        error = "no loader for this kind of asset ('" + path + "')";
        return nullptr;
    }
    auto asset = k->second.loader(*this, path, error);
    if (!asset) {
        // Supplies a general message only when the loader left the error empty, so a more exact
        // one survives.
        if (error.empty()) error = k->second.name + " '" + path + "' could not be loaded";
        return nullptr;
    }
    asset->path = path;
    cache_[{key, path}] = asset;
    return asset;
}

// Needs a non-null asset but no loader for its kind, since load checks the cache first. An
// existing entry is replaced.
void AssetStore::put(const std::type_info& kind, const std::string& path, std::shared_ptr<Asset> asset) {
    asset->path = path;
    cache_[{std::type_index(kind), path}] = std::move(asset);
}

}  // namespace engine
