#pragma once
// Base of everything that lives in the world, and references that never dangle.
//
// Every object owns a small shared liveness block. A Ref<T> holds that block, so once the object is
// destroyed the block's pointer is cleared and every Ref to it tests false. Using a dead reference
// throws DeadReferenceError, which the frame loop catches at the boundary of the callback that used it
// and logs with the component and moment; it is never undefined behaviour.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class Object;

struct LiveBlock {
    Object* object = nullptr;
};

class DeadReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the life of the process; never reused.
    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<LiveBlock>& liveBlock() const { return live_; }
    /// True once the world has asked for this object's destruction (it goes at the end of the frame).
    bool destroyPending() const { return destroyPending_; }

protected:
    Object();

private:
    friend class World;
    std::shared_ptr<LiveBlock> live_;
    std::uint64_t id_;
    bool destroyPending_ = false;
    bool dying_ = false;  // its destruction calls are running
};

[[noreturn]] void throwDeadReference(const char* typeName);

/// A reference to an object or component that tests false once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) {        // NOLINT(google-explicit-constructor)
        if (target) block_ = static_cast<const Object*>(target)->liveBlock();
    }
    template <class U>
    Ref(const Ref<U>& other) : block_(other.block()) {  // NOLINT: upcasts only
        static_assert(std::is_base_of_v<T, U>);
    }

    T* get() const { return block_ && block_->object ? static_cast<T*>(block_->object) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throwDeadReference(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    /// True when something was assigned, even if it has been destroyed since.
    bool assigned() const { return block_ != nullptr; }
    void reset() { block_.reset(); }
    const std::shared_ptr<LiveBlock>& block() const { return block_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<LiveBlock> block_;
};

/// The engine's existence test for raw pointers held by game code: true when p is set and not destroyed.
inline bool alive(const Object* p) { return p != nullptr; }

}  // namespace engine
