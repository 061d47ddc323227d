#pragma once
// Assets: data loaded once by path (sprites, clips, controllers, prefabs, fonts...) and shared.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    /// Path relative to the content folder, without extension where the kind has a fixed one.
    std::string path;
};

/// Loads assets by kind and path and keeps each loaded asset for reuse. Each module registers a
/// loader for its kinds; a failed load reports why and is not cached (so a fixed file loads later).
class AssetStore {
public:
    using Loader =
        std::function<std::shared_ptr<Asset>(AssetStore&, const std::string& path, std::string& error)>;

    void setContentRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& contentRoot() const { return root_; }

    void addLoader(const std::type_info& kind, std::string kindName, Loader loader);
    bool hasLoader(const std::type_info& kind) const;
    std::shared_ptr<Asset> load(const std::type_info& kind, const std::string& path, std::string& error);
    template <class T>
    std::shared_ptr<T> load(const std::string& path, std::string& error) {
        return std::dynamic_pointer_cast<T>(load(typeid(T), path, error));
    }
    /// Puts an asset made in code under a path, so data can name it.
    void put(const std::type_info& kind, const std::string& path, std::shared_ptr<Asset> asset);
    void clear() { cache_.clear(); }

private:
    struct Kind {
        std::string name;
        Loader loader;
    };
    // Orders cache keys against a kind and a path seen in place, so a lookup copies no string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    std::filesystem::path root_ = "content";
    std::unordered_map<std::type_index, Kind> kinds_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>, KeyLess> cache_;
};

}  // namespace engine
