#pragma once
// One pool of inactive copies of a template object. Copies are named "{template}_[{n}]" (n counts
// from 1 in creation order) and hang under a holder object named "{pool} Pool".

#include <functional>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace OrvexEngine::ResourceManagement {

class ObjectPooler {
public:
    using InitAction = std::function<void(engine::GameObject*)>;

    /// Makes the holder (a root of the active scene) and initialCapacity copies, all available.
    ObjectPooler(std::string name, engine::GameObject* template_, int initialCapacity);
    virtual ~ObjectPooler() = default;

    /// The copy on top of the stack (one more is made when none is left); InitAction sees it while it is
    /// still inactive, then it is activated. A copy destroyed by someone else comes out missing (null).
    engine::GameObject* Pop(const InitAction& initAction = {});
    /// Back on the stack, deactivated.
    void Push(engine::GameObject* target);
    /// Destroys every copy (at the end of the frame) and empties the pool.
    void Clear();
    /// Deactivates every copy and makes all available again, the first made at the bottom.
    void Reset();

    const std::string& Name() const { return m_name; }

    /// What the pool copies ("template" in the pool's data).
    engine::Ref<engine::GameObject> template_;
    /// The holder's transform.
    engine::Ref<engine::Transform> parent;
    std::stack<engine::Ref<engine::GameObject>> availableObjects;
    std::vector<engine::Ref<engine::GameObject>> allObjects;

protected:
    void SetActive(engine::GameObject* target, bool value);

private:
    engine::GameObject* MakeCopy();
    std::string m_name;
};

}  // namespace OrvexEngine::ResourceManagement
