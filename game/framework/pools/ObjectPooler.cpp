/*
 * Hands out copies of a template from a stack and takes them back, which saves making a new object
 * for each use. The constructor fills the stack, Pop takes from it and grows the pool when it is
 * empty, and Push returns an object. allObjects remembers the copies made here even while they are
 * in use, which lets Reset and Clear reach them.
 */
#include "game/framework/pools/ObjectPooler.h"

#include "engine/core/World.h"
#include "game/framework/core/Debugger.h"

namespace OrvexEngine::ResourceManagement {

ObjectPooler::ObjectPooler(std::string name, engine::GameObject* template_In, int initialCapacity)
    : template_(template_In), m_name(std::move(name)) {
    engine::World* w = template_In ? &template_In->world() : engine::World::current();
    if (w) parent = &w->createObject(m_name + " Pool").transform();
    for (int i = 0; i < initialCapacity; ++i) {
        engine::GameObject* copy = MakeCopy();
        // With no template each further try would log the same error, so the loop stops at the
        // first failure.
        if (!copy) break;
        allObjects.emplace_back(copy);
        availableObjects.emplace(copy);
    }
}

engine::GameObject* ObjectPooler::MakeCopy() {
    engine::GameObject* original = template_.get();
    if (!original) {
        Debugger::LogError("[ObjectPooler] The template of the pool {0} is missing", m_name);
        return nullptr;
    }
    engine::World& w = original->world();
    // The holder belongs to the scene it was made in; a pool outliving it gets a new one.
    if (!parent) parent = &w.createObject(m_name + " Pool").transform();
    engine::GameObject& copy = w.instantiate(*original, parent.get());
    // The copy is not in allObjects yet, hence the + 1: the first is "_[1]", and after ten copies
    // the next is "_[11]".
    copy.name = Debugger::Format("{0}_[{1}]", original->name, allObjects.size() + 1);
    copy.setActive(false);
    return &copy;
}

engine::GameObject* ObjectPooler::Pop(const InitAction& initAction) {
    if (availableObjects.empty()) {
        engine::GameObject* copy = MakeCopy();
        if (!copy) return nullptr;
        allObjects.emplace_back(copy);
        availableObjects.emplace(copy);
    }
    engine::Ref<engine::GameObject> taken = availableObjects.top();
    availableObjects.pop();
    engine::GameObject* copy = taken.get();
    if (!copy) return nullptr;
    if (initAction) initAction(copy);
    // The reference is read again because initAction may have destroyed the copy; SetActive
    // ignores null.
    SetActive(taken.get(), true);
    return taken.get();
}

void ObjectPooler::Push(engine::GameObject* target) {
    availableObjects.emplace(target);
    SetActive(target, false);
}

void ObjectPooler::Clear() {
    // The stack is emptied as well as allObjects, because Push can put an object there that
    // MakeCopy never made.
    for (; !availableObjects.empty(); availableObjects.pop())
        if (engine::GameObject* o = availableObjects.top().get()) o->world().destroy(o);
    for (auto& ref : allObjects)
        if (engine::GameObject* o = ref.get()) o->world().destroy(o);
    allObjects.clear();
}

// Takes back copies still in use too. With three copies the stack is rebuilt as 1, 2, 3, so the
// next Pop gives number 3.
void ObjectPooler::Reset() {
    availableObjects = {};
    for (auto& ref : allObjects) {
        SetActive(ref.get(), false);
        availableObjects.push(ref);
    }
}

void ObjectPooler::SetActive(engine::GameObject* target, bool value) {
    if (target) target->setActive(value);
}

}  // namespace OrvexEngine::ResourceManagement
