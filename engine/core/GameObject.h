#pragma once
// Scene objects and their transforms.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

/// A one-shot notice of a change to an object's placement: its transform or a parent's is written,
/// it is re-parented, or its layer changes. Systems that keep derived data of still objects arm one
/// (Transform::watch) and hear of the first change only; they arm it again once the object settles.
class TransformWatch {
public:
    virtual void transformChanged(Transform& t) = 0;
    bool armed() const { return watched_ != nullptr; }

protected:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    virtual ~TransformWatch();

private:
    friend class Transform;
    Transform* watched_ = nullptr;
    TransformWatch* next_ = nullptr;
};

/// Position, rotation and scale relative to the parent, and the hierarchy itself.
/// The world transform is a 2D affine map (rotation about z, scale in x and y) plus a z offset;
/// rotations about x and y are kept but only z turns the plane. World values are cached and worked
/// out again only after a change of this transform or a parent (or a re-parenting).
class Transform final : public Component {
public:
    ~Transform() override;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    /// Non-finite positions and scales are refused with an error; rotations are normalised.
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    /// Local rotation as Euler angles in degrees (z, then x, then y).
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }

    Transform* parent() const { return parent_; }
    /// Re-parents, keeping the world position, rotation and scale when keepWorld is true.
    void setParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* child(int i) const { return children_.at(size_t(i)); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    Transform& root();
    /// Direct or deeper child by slash path, like "Gun/Muzzle".
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;

    /// World position, world units.
    Vec3 position() const { return {worldMap().tx, worldMap().ty, worldMap().tz}; }
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    /// World rotation about z, degrees.
    float angleZ() const;
    /// Product of the scales up the hierarchy.
    Vec3 worldScale() const;
    /// Unit vectors of the local x and y axes in world space.
    Vec3 right() const;
    Vec3 up() const;
    Vec3 transformPoint(Vec3 local) const { return worldMap().apply(local); }
    Vec3 inverseTransformPoint(Vec3 w) const { return worldMap().applyInverse(w); }
    void translate(Vec3 delta) { setPosition(position() + delta); }

    /// Bumped on every change of this transform or any parent; systems compare it to skip work.
    std::uint64_t version() const { return version_; }

    /// Arms a one-shot watch (see TransformWatch); arming an armed watch again does nothing.
    void watch(TransformWatch& w);
    /// Disarms a watch armed on this transform.
    void unwatch(TransformWatch& w);

    /// The world map: x axis (a, b), y axis (c, d), translation (tx, ty, tz).
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1;
        float tx = 0, ty = 0, tz = 0;
        Affine operator*(const Affine& o) const;
        Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
        /// The inverse map; a degenerate (zero-scale) map sends every point to (0, 0).
        Vec3 applyInverse(Vec3 p) const;
    };
    /// The local-to-world map, worked out again only after a change.
    const Affine& worldMap() const {
        if (worldStale_) refreshWorld();
        return world_;
    }

private:
    friend class GameObject;
    friend class World;
    void markChanged();
    void refreshWorld() const;
    void fireWatches();

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 1;
    TransformWatch* watches_ = nullptr;
    // Cached world values; worldStale_ is set on this transform and every descendant by a change.
    mutable bool worldStale_ = true;
    mutable Affine world_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_{1, 1, 1};
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    /// Layers are 0..31; anything else is refused with an error.
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool compareTag(std::string_view t) const { return tag == t; }
    /// Part of a prefab template (never active; only copies of it play).
    bool isTemplate() const;

    /// Adds a component of a registered or plain type. Its creation (and enabling) calls run inside.
    template <class T>
    T* addComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        attach(std::move(c), typeid(T));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c, const std::type_info& type);

    template <class T>
    T* getComponent() const {
        if constexpr (std::is_base_of_v<T, Transform>) return const_cast<Transform*>(&transform_);
        if constexpr (std::is_base_of_v<Component, T>) {
            for (auto& c : components_)
                if (!c->destroyPending() && c->template is<T>()) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        if constexpr (std::is_base_of_v<T, Transform>) out.push_back(const_cast<Transform*>(&transform_));
        for (auto& c : components_) {
            if (c->destroyPending()) continue;
            if constexpr (std::is_base_of_v<Component, T>) {
                if (c->template is<T>()) out.push_back(static_cast<T*>(c.get()));
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    /// This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* findInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& o) {
            found = o.getComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }
    /// This object first, then its parents.
    template <class T>
    T* findInParents() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    /// Component by registered type name (also matches registered base types).
    Component* getComponent(std::string_view typeName) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Slash path from the root, like "Hero/Gun/Muzzle".
    std::string path() const;

private:
    friend class World;
    friend class Transform;
    explicit GameObject(World& world, std::string name);
    void attach(std::unique_ptr<Component> c, const std::type_info& type);
    // Walks this object and its descendants; stops when the callback returns true.
    template <class F>
    bool visit(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return false;
        if (f(*this)) return true;
        for (Transform* c : transform_.children())
            if (c->gameObject().visit(includeInactive, f)) return true;
        return false;
    }
    void refreshActive(bool parentActive);

    World* world_;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is never stored: transform_ is first
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;  // being filled in by a copy or a scene load: no moments yet
    std::size_t createIndex_ = 0;
};

}  // namespace engine
