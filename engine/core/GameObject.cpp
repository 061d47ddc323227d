/*
 * Implements object identity, the transform hierarchy and the active state of scene objects.
 * Transform setters store local values, then mark the transform and its descendants stale and fire
 * their watches; world values are rebuilt on the next read, parents first. World-space setters
 * convert into the parent's space and go through the local setters. Activation and re-parenting
 * both end in refreshActive, which tells the world when an object's effective state flips and then
 * descends into its children.
 */
#include "engine/core/GameObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

// ---- Object

namespace {
// The atomic increment gives distinct ids even to objects constructed on different threads.
std::atomic<std::uint64_t> nextObjectId{1};
}

Object::Object() : live_(std::make_shared<LiveBlock>(LiveBlock{this})), id_(nextObjectId++) {}

// Whoever still shares the block sees null from here on. This base destructor runs after the
// derived ones, so the block still points at the object while they run.
Object::~Object() { live_->object = nullptr; }

void throwDeadReference(const char* typeName) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free below. If demangling fails, the
    // raw name goes into the message.
    char* plain = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : typeName;
    std::free(plain);
    throw DeadReferenceError("use of a destroyed or missing " + name);
}

// ---- Transform: a 2D affine map per level (rotation about z, scale x/y) plus z.

namespace {

// The columns (a, b) and (c, d) are where the local x and y axes land. A 90 degree turn with scale
// (2, 3) gives about (0, 2) and (-3, 0), so local (1, 0) lands 2 units above the position.
Transform::Affine localMap(Vec3 position, Quat rotation, Vec3 scale) {
    // Most objects never turn: for no rotation the angle is exactly 0, so skip the trigonometry.
    float cs = 1, sn = 0;
    if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) {
        float ang = rotation.eulerAngles().z * kDegToRad;
        cs = std::cos(ang);
        sn = std::sin(ang);
    }
    Transform::Affine m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.tz = position.z;
    return m;
}

}  // namespace

// The result applies o first and this map second, so a parent goes on the left. With a parent at x
// 10 scaled by 2 and a child at x 3, tx is 2 * 3 + 10 = 16. Depth is only added, never scaled.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Vec3 Transform::Affine::applyInverse(Vec3 p) const {
    float det = a * d - b * c;
    // For a single level the determinant is scale.x * scale.y, so a scale of 0.0000001 on both
    // axes already counts as flat. Returning here avoids dividing by almost nothing.
    if (std::fabs(det) < 1e-12f) return {0, 0, p.z - tz};
    float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, p.z - tz};
}

TransformWatch::~TransformWatch() {
    // Unlinking here keeps the transform's list free of pointers to dead watches.
    if (watched_) watched_->unwatch(*this);
}

// Watches may outlive the transform, so each is disarmed, without a notice, and will not reach
// back to it from its own destructor.
Transform::~Transform() {
    for (TransformWatch* w = watches_; w;) {
        TransformWatch* next = w->next_;
        w->watched_ = nullptr;
        w->next_ = nullptr;
        w = next;
    }
}

void Transform::watch(TransformWatch& w) {
    if (w.watched_ == this) return;
    // A watch has a single next_ link and can sit in one list only, so it leaves the old transform
    // before joining this one.
    if (w.watched_) w.watched_->unwatch(w);
    w.watched_ = this;
    w.next_ = watches_;
    watches_ = &w;
}

void Transform::unwatch(TransformWatch& w) {
    if (w.watched_ != this) return;
    // Walking the links rather than the nodes lets the head of the list be removed like any other
    // entry.
    for (TransformWatch** p = &watches_; *p; p = &(*p)->next_)
        if (*p == &w) {
            *p = w.next_;
            break;
        }
    w.watched_ = nullptr;
    w.next_ = nullptr;
}

void Transform::fireWatches() {
    // Disarm them all first: a watcher may arm again from inside its notice.
    TransformWatch* w = watches_;
    watches_ = nullptr;
    while (w) {
        // Read before the notice, because arming w again overwrites next_. A watch armed again
        // goes onto the new list and is not called twice in this pass.
        TransformWatch* next = w->next_;
        w->watched_ = nullptr;
        w->next_ = nullptr;
        w->transformChanged(*this);
        w = next;
    }
}

// Descends even into children that are already stale, since their versions and watches must
// register this change too.
void Transform::markChanged() {
    ++version_;
    worldStale_ = true;
    if (watches_) fireWatches();
    for (Transform* c : children_) c->markChanged();
}

void Transform::refreshWorld() const {
    const Affine local = localMap(localPosition_, localRotation_, localScale_);
    if (parent_) {
        const Affine& pm = parent_->worldMap();  // refreshes the parent first
        world_ = pm * local;
        // The parent's cached rotation and scale may be read directly only because worldMap()
        // above has just brought them up to date.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        const Vec3 ps = parent_->worldScale_;
        // Multiplied axis by axis without regard to rotation, so a turned child of an unevenly
        // scaled parent has a skew in world_ that this value does not show.
        worldScale_ = {localScale_.x * ps.x, localScale_.y * ps.y, localScale_.z * ps.z};
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
}

void Transform::setPosition(Vec3 p) {
    if (!isFinite(p)) {
        log::error("{}: refused a position that is not a finite number", gameObject().name);
        return;
    }
    // Under a parent at x 10 with scale 2, world x 16 becomes local (16 - 10) / 2 = 3.
    setLocalPosition(parent_ ? parent_->worldMap().applyInverse(p) : p);
}

void Transform::setLocalPosition(Vec3 p) {
    if (!isFinite(p)) {
        log::error("{}: refused a position that is not a finite number", gameObject().name);
        return;
    }
    // An unchanged position leaves the version, the cached world values and the watches alone.
    if (p == localPosition_) return;
    localPosition_ = p;
    markChanged();
}

void Transform::setLocalRotation(Quat q) {
    const Quat n = q.normalized();
    // Rewriting the same rotation (as walkers do every frame) is no change: nothing re-syncs.
    if (n.x == localRotation_.x && n.y == localRotation_.y && n.z == localRotation_.z &&
        n.w == localRotation_.w)
        return;
    localRotation_ = n;
    markChanged();
}

void Transform::setLocalScale(Vec3 s) {
    if (!isFinite(s)) {
        log::error("{}: refused a scale that is not a finite number", gameObject().name);
        return;
    }
    if (s == localScale_) return;  // the facing step rewrites the same scale every frame
    localScale_ = s;
    markChanged();
}

Quat Transform::rotation() const {
    // Called only for its refresh, which also updates worldRotation_.
    worldMap();
    return worldRotation_;
}

void Transform::setRotation(Quat q) {
    if (parent_) {
        Quat pr = parent_->rotation();
        // World rotation is parent * local, so local is inverse(parent) * world. Negating x, y and
        // z inverts a unit quaternion, and setLocalRotation stores only normalised ones.
        Quat inv{-pr.x, -pr.y, -pr.z, pr.w};
        setLocalRotation(inv * q);
    } else {
        setLocalRotation(q);
    }
}

float Transform::angleZ() const {
    const Affine& m = worldMap();
    // Measures the direction of the world x axis: (0, 2) gives 90, whatever the scale. A negative
    // x scale flips that axis, so an unturned object with x scale -1 reads as a half turn.
    return std::atan2(m.b, m.a) * kRadToDeg;
}

Vec3 Transform::worldScale() const {
    worldMap();
    return worldScale_;
}

Vec3 Transform::right() const {
    const Affine& m = worldMap();
    return Vec3(m.a, m.b, 0).normalized();
}

Vec3 Transform::up() const {
    const Affine& m = worldMap();
    return Vec3(m.c, m.d, 0).normalized();
}

int Transform::siblingIndex() const {
    if (parent_) {
        auto& list = parent_->children_;
        return int(std::find(list.begin(), list.end(), this) - list.begin());
    }
    auto& roots = gameObject().scene()->roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    // Objects without a parent are ordered by their scene's root list; -1 means this one is not in
    // it.
    return it == roots.end() ? -1 : int(it - roots.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index counts places in the list without this transform, so clamping comes after the
    // erase. Moving A to 2 in A, B, C leaves B, C and then gives B, C, A; an index of 10 ends the
    // same way.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Each pass matches one name: "Gun/Muzzle" finds Gun, then looks for Muzzle below it. It follows
// the first matching child only, so a second Gun is not tried if the first has no Muzzle. An empty
// path returns this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name == part && !c->gameObject().destroyPending()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// The walk starts at this transform, so it counts as its own child; setParent relies on that to
// refuse itself as well as its descendants.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) {
        log::error("{}: cannot become a child of its own descendant {}", gameObject().name,
                   newParent->gameObject().name);
        return;
    }
    // Taken before the link changes, because the world values are worked out through parent_.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = worldScale();
    GameObject& self = gameObject();
    World& w = self.world();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        w.setRoot(self, false);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        // A child lives in its parent's scene.
        std::function<void(GameObject&, Scene*)> moveScene = [&](GameObject& o, Scene* s) {
            o.scene_ = s;
            for (Transform* c : o.transform().children_) moveScene(c->gameObject(), s);
        };
        // The whole subtree moves, since every descendant stores its own scene pointer.
        moveScene(self, parent_->gameObject().scene_);
    } else {
        w.setRoot(self, true);
    }
    markChanged();  // the cached world values hang on the old parent
    if (keepWorld) {
        if (parent_) {
            Vec3 ps = parent_->worldScale();
            // World scale 6 under a parent scaled by 2 becomes local 3. On an axis where the
            // parent's scale is 0 no local value can restore it, so the world value is stored as
            // it is.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            localScale_ = ws;
        }
        setRotation(wr);
        setPosition(wp);
    }
    // Moving under an inactive parent can switch the subtree off, and moving out can switch it on.
    // With no parent, only the object's own state counts.
    self.refreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

// ---- GameObject

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {
    // The transform is a member and never passes through attach(), so its owner and type are
    // filled in here.
    transform_.object_ = this;
    transform_.type_ = world.registry().find<Transform>();
    transform_.created_ = true;
}

GameObject::~GameObject() = default;

bool GameObject::isTemplate() const { return scene_ && scene_->templates; }

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error("{}: layer {} is outside 0..31", name, layer);
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // Children keep their own layers, so only this object's watches fire and no version changes.
    transform_.fireWatches();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_.parent();
    // Under an inactive parent the new flag is only remembered; it takes effect when the parent
    // becomes active.
    refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyPending() && !constructing_;
    // Children depend on this object only through this result, so an unchanged one ends the
    // descent.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Moments may destroy this object or its children at once: watch their liveness.
    auto self = liveBlock();
    world_->objectActiveChanged(*this);
    // Liveness is tested before transform_ is touched, and the size is read again each turn
    // because a moment may change the list of children.
    for (size_t i = 0; self->object && i < transform_.children().size(); ++i) {
        auto child = transform_.children()[i]->gameObject().liveBlock();
        static_cast<GameObject*>(child->object)->refreshActive(now);
    }
}

Component* GameObject::addComponent(std::unique_ptr<Component> c, const std::type_info& type) {
    Component* raw = c.get();
    attach(std::move(c), type);
    return raw;
}

void GameObject::attach(std::unique_ptr<Component> c, const std::type_info& type) {
    Component& ref = *c;
    ref.object_ = this;
    if (!ref.type_) ref.type_ = world_->registry().find(type);
    // Stored before the world is told, so getComponent can already find it from calls made inside
    // componentAttached.
    components_.push_back(std::move(c));
    world_->componentAttached(ref);
}

Component* GameObject::getComponent(std::string_view typeName) const {
    // The transform is not held in components_, so the loop below would miss it.
    if (typeName == "Transform") return const_cast<Transform*>(&transform_);
    const TypeInfo* wanted = world_->registry().find(typeName);
    if (!wanted) return nullptr;
    for (auto& c : components_)
        if (c->type() && c->type()->isA(*wanted) && !c->destroyPending()) return c.get();
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name;
    // Built from the leaf upwards: "Muzzle", "Gun/Muzzle", "Hero/Gun/Muzzle".
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

}  // namespace engine
