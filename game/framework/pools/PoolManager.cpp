/*
 * Keeps one ObjectPooler per template name and routes objects to and from them through static
 * calls on the single manager. Pop finds or makes the pool by the template's name, while Push
 * works the name out again from the copy's numbered name, so a copy must not be renamed while it
 * is out. Scene changes clear the pools but keep their entries, and PoolFor then gives a pool a
 * new template if the old one is gone.
 */
#include "game/framework/pools/PoolManager.h"

#include "engine/core/World.h"
#include "game/framework/core/Orvex.h"

namespace OrvexEngine::ResourceManagement {

namespace {
constexpr int kPoolCapacity = 10;
}

void PoolManager::onCreate() {
    // Removing first keeps the handler from being registered twice when a manager is created
    // again.
    Orvex::onSceneChanged.Remove(&PoolManager::ClearAllPools);
    Orvex::onSceneChanged.Add(&PoolManager::ClearAllPools);
    // Any scene switch, not only a delayed load, takes the holders and the copies in them away; the
    // pools must not hand those out afterwards.
    m_sceneListener = world().addSceneLoadedListener([this](const engine::Scene&) {
        for (auto& [tag, pool] : poolers) pool->Clear();
    });
}

void PoolManager::onDestroy() {
    // The listener captures this, so it must not outlive the manager. Zero stands for no listener.
    if (m_sceneListener) world().removeSceneLoadedListener(m_sceneListener);
    m_sceneListener = 0;
}

void PoolManager::CreatePool(const std::string& tag, std::unique_ptr<ObjectPooler> objectPool) {
    poolers[tag] = std::move(objectPool);
}

ObjectPooler* PoolManager::GetPool(std::string_view tag) {
    auto it = poolers.find(std::string(tag));
    if (it == poolers.end()) {
        Debugger::LogError("[PoolManager] There is no pool with the tag {0}", &gameObject(), tag);
        return nullptr;
    }
    // An unknown tag returns before this point, so currentPool keeps the pool of the last
    // successful lookup.
    currentPool = it->second.get();
    return currentPool;
}

// Finds the pool under the template's name, or makes it with kPoolCapacity copies. Two templates
// with the same name share one pool, which goes on copying the first for as long as that one
// exists.
ObjectPooler& PoolManager::PoolFor(engine::GameObject& template_) {
    const std::string& tag = template_.name;
    auto it = poolers.find(tag);
    if (it == poolers.end()) {
        CreatePool(tag, std::make_unique<ObjectPooler>(tag, &template_, kPoolCapacity));
        it = poolers.find(tag);
    }
    // A pool whose template went with its scene copies the template it is given now.
    if (!it->second->template_) it->second->template_ = &template_;
    currentPool = it->second.get();
    return *currentPool;
}

engine::GameObject* PoolManager::Pop(engine::GameObject* template_, const ObjectPooler::InitAction& onInit) {
    PoolManager* self = Instance();
    if (!self) return nullptr;
    if (!template_) {
        Debugger::LogError("[PoolManager] Pop needs a template object", &self->gameObject());
        return nullptr;
    }
    return self->PoolFor(*template_).Pop(onInit);
}

engine::GameObject* PoolManager::Pop(engine::GameObject* template_, engine::Vec3 position,
                                     engine::Quat rotation, Space space) {
    // The placement runs as the init action, so the copy is already in position when it is
    // activated. The values are captured by copy.
    return Pop(template_, [position, rotation, space](engine::GameObject* copy) {
        engine::Transform& t = copy->transform();
        if (space == Space::World) {
            t.setPosition(position);
            t.setRotation(rotation);
        } else {
            t.setLocalPosition(position);
            t.setLocalRotation(rotation);
        }
    });
}

engine::GameObject* PoolManager::Pop(engine::GameObject* template_) {
    // The copy goes to the world origin without rotation, whatever the template's own placement
    // is.
    return Pop(template_, engine::Vec3{0, 0, 0}, engine::Quat::identity(), Space::World);
}

engine::GameObject* PoolManager::Pop(std::string_view, const ObjectPooler::InitAction&) { return nullptr; }

engine::GameObject* PoolManager::Pop(std::string_view, engine::Vec3, engine::Quat, Space) { return nullptr; }

engine::GameObject* PoolManager::Pop(std::string_view) { return nullptr; }

// Undoes the numbering of MakeCopy. "Big_Bullet_[12]" is cut at the last underscore and gives
// "Big_Bullet"; "Big_Bullet" does not end in "]" and is returned whole, so underscores in a
// template's name survive.
std::string PoolManager::TagOf(const std::string& name) {
    if (name.empty() || name.back() != ']') return name;
    std::size_t underscore = name.rfind('_');
    return underscore == std::string::npos ? name : name.substr(0, underscore);
}

void PoolManager::Push(engine::GameObject* target) {
    if (!target) return;
    PoolManager* self = Instance();
    if (!self) return;
    const std::string tag = TagOf(target->name);
    auto it = self->poolers.find(tag);
    if (it == self->poolers.end()) {
        // The returned object becomes the template of the new pool. Pushing "Rock" first makes
        // "Rock_[1]" to "Rock_[10]", then puts Rock itself on top of the stack, where the next Pop
        // finds it.
        self->CreatePool(tag, std::make_unique<ObjectPooler>(tag, target, kPoolCapacity));
        it = self->poolers.find(tag);
    }
    it->second->Push(target);
}

void PoolManager::ResetPoolWithTag(std::string_view tag) {
    PoolManager* self = Instance();
    if (!self) return;
    // GetPool logs an unknown tag and returns null, in which case nothing is reset.
    if (ObjectPooler* pool = self->GetPool(tag)) pool->Reset();
}

void PoolManager::ResetAllPools() {
    if (PoolManager* self = Instance())
        for (auto& [tag, pool] : self->poolers) pool->Reset();
}

void PoolManager::ClearAllPools() {
    if (PoolManager* self = Instance())
        for (auto& [tag, pool] : self->poolers) pool->Clear();
}

}  // namespace OrvexEngine::ResourceManagement
