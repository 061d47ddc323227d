#pragma once
// One object pool per tag, where the tag is the template's name. Pooled copies carry their number in
// their name ("Bullet_[3]"), which lets a returned object find its pool.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "game/framework/core/Singleton.h"
#include "game/framework/pools/ObjectPooler.h"

namespace OrvexEngine::ResourceManagement {

class PoolManager : public Singleton<PoolManager> {
public:
    /// Where Pop places a copy: in world space, or relative to its parent (the pool's holder).
    enum class Space { World = 0, Local = 1 };

    /// A copy of template_ from the pool under its name (made with ten copies on first use).
    static engine::GameObject* Pop(engine::GameObject* template_, const ObjectPooler::InitAction& onInit);
    static engine::GameObject* Pop(engine::GameObject* template_, engine::Vec3 position,
                                   engine::Quat rotation, Space space);
    static engine::GameObject* Pop(engine::GameObject* template_);
    /// The tag forms hand out nothing and leave every pool as it is.
    static engine::GameObject* Pop(std::string_view tag, const ObjectPooler::InitAction& onInit);
    static engine::GameObject* Pop(std::string_view tag, engine::Vec3 position, engine::Quat rotation,
                                   Space space);
    static engine::GameObject* Pop(std::string_view tag);

    /// Back into the pool its name points at; a pool made from it when there is none.
    static void Push(engine::GameObject* target);
    static void ResetPoolWithTag(std::string_view tag);
    static void ResetAllPools();
    /// Clears every pool; they stay registered, empty.
    static void ClearAllPools();

    std::unordered_map<std::string, std::unique_ptr<ObjectPooler>> poolers;
    ObjectPooler* currentPool = nullptr;

    /// The tag a returned object goes back to: its name, cut before the last "_" when it ends in "]".
    static std::string TagOf(const std::string& name);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void CreatePool(const std::string& tag, std::unique_ptr<ObjectPooler> objectPool);
    ObjectPooler* GetPool(std::string_view tag);
    ObjectPooler& PoolFor(engine::GameObject& template_);
    int m_sceneListener = 0;
};

}  // namespace OrvexEngine::ResourceManagement
