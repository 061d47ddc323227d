#pragma once
// The physics subsystem: one Box2D world, the layer table, contacts and queries.
//
// Settings come from the "physics" section of content/project.json (all keys optional):
//   {"physics": {
//      "gravity": [0, -9.81],
//      "velocityIterations": 8, "positionIterations": 3,
//      "simulationMargin": 24,             units: dynamic and kinematic bodies farther than this outside
//                                          every camera's view rest (see setViewSource); 0: all simulated
//      "layers": ["Default", "", "IgnoreCasts", "", "", "", "", "", "Boss", "Shield", "Hero"],
//                                          up to 32 names, index = layer (unnamed by default but for
//                                          0 "Default" and 2 "IgnoreCasts")
//      "ignoreCastsLayer": 2,              layer (name or number) that casts skip by default; -1: none
//      "queriesHitTriggers": true,         casts and overlaps see triggers
//      "queriesStartInColliders": true,    a cast that starts inside a collider hits it at distance 0
//      "collide": {"Enemy": ["Default", "Hero"]},   a layer collides only with the layers listed
//      "ignore": [["Hero", "Corpse"], [8, 9]]       pairs that never collide
//   }}
// Layers are named by their name in "layers" or by number. With no section every layer collides with
// every layer. A pair collides when neither side's "collide" list leaves the other out and it is not in
// "ignore".
//
// Contacts are delivered after each step, never inside Box2D's step, so callbacks may destroy objects
// and change bodies freely. Per pair of colliders, older collider's side first (the order between pairs
// is not fixed): begin the step they start touching, stay every further step while either side is
// awake, end the step they part, or the step after one side is switched off or made not simulated.
// Destroying a collider or its object ends its contacts at once, to the side that lives on and to the
// destroyed collider's object if that stays. Each side's receivers are the enabled behaviours on the
// collider's object and, when the body sits on another object, on the body's object. Contact points
// and normals are those at the start of the contact; trigger contacts give the partner's position.
// A callback that destroys something at once (not at the frame's end) cuts that side's moment short:
// the receivers after it on that side skip this one moment.
//
// Only pairs that someone hears are kept: where a side is a trigger, or a behaviour on either side's
// receivers overrides a contact moment (known from the type registry; an unregistered behaviour counts
// as hearing). A receiver added while its collider already touches something hears that contact stay
// and end, from the next step on.
//
// Box2D reports nothing between two bodies that are not dynamic; triggers among kinematic and static
// colliders are found by our own overlap pass, so they fire whenever one side is kinematic.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/data/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairIndex.h"

// Box2D stays inside the physics module's own files; here it is only named.
class b2Body;
class b2World;
class b2Contact;

namespace engine::physics {

class Body;

/// A bit per layer (bit n = layer n).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// What a cast or ray met. Tests false when nothing was hit.
struct Hit {
    Ref<Collider> collider;
    Ref<GameObject> object;  ///< the collider's object
    Vec2 point;              ///< world units; for a cast that starts overlapping, the cast's start
    Vec2 normal;             ///< surface normal at the point, facing the caster
    float distance = 0;      ///< along the cast direction from its start; 0 when starting inside
    explicit operator bool() const { return collider.get() != nullptr; }
};

class PhysicsWorld final : public Subsystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    /// The world's physics, or null when it has none.
    static PhysicsWorld* of(World& w);

    /// Applies a "physics" settings section (see the top of this file); errors are logged and the
    /// offending key keeps its default. Layer switches made at run time are reset.
    void configure(const Json& section);
    /// The same from the section's tree; its problems are logged by their path.
    void apply(const data::JsonNode& section);

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // ---- layers
    /// Layer number of a name in the layer table, or -1.
    int layerIndex(std::string_view name) const;
    const std::string& layerName(int layer) const;
    /// Mask of the named layers; unknown names are logged and left out.
    LayerMask maskOf(std::initializer_list<std::string_view> names) const;
    bool layersCollide(int a, int b) const;
    /// Switches collisions between layers a and b off (ignore) or back on, for every collider now and
    /// later. Touching pairs that stop colliding end their contacts at the next step.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    int ignoreCastsLayer() const { return ignoreCastsLayer_; }
    /// The layers that casts see when given no mask: all but the ignore-casts layer.
    LayerMask defaultCastMask() const;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    // ---- queries (mask: layers to consider; none given = defaultCastMask())
    /// distance: world units, > 0; infinity means "no limit" (1e6 units).
    Hit rayCast(Vec2 origin, Vec2 direction, float distance = INFINITY, std::optional<LayerMask> mask = {});
    /// Every collider on the ray, nearest first.
    std::vector<Hit> rayCastAll(Vec2 origin, Vec2 direction, float distance = INFINITY,
                                std::optional<LayerMask> mask = {});
    /// A box of size (world units) turned by angle degrees, swept from centre along direction.
    Hit boxCast(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance = INFINITY,
                std::optional<LayerMask> mask = {});
    std::vector<Hit> boxCastAll(Vec2 centre, Vec2 size, float angle, Vec2 direction,
                                float distance = INFINITY, std::optional<LayerMask> mask = {});
    Hit circleCast(Vec2 centre, float radius, Vec2 direction, float distance = INFINITY,
                   std::optional<LayerMask> mask = {});
    std::vector<Hit> circleCastAll(Vec2 centre, float radius, Vec2 direction, float distance = INFINITY,
                                   std::optional<LayerMask> mask = {});
    /// The first collider (in creation order) that overlaps the circle, or null.
    Collider* overlapCircle(Vec2 centre, float radius, std::optional<LayerMask> mask = {});
    std::vector<Collider*> overlapCircleAll(Vec2 centre, float radius, std::optional<LayerMask> mask = {});
    Collider* overlapPoint(Vec2 p, std::optional<LayerMask> mask = {});

    // ---- simulation range
    /// Where the cameras look, asked before each step: world rectangles. With simulationMargin set,
    /// a dynamic or kinematic body whose position lies farther than the margin outside every one of
    /// them rests: it leaves the simulation where it is (keeping its velocity; its contacts end as for
    /// a body made not simulated) and comes back when a view comes within the margin again. No source,
    /// or no view: everything is simulated.
    void setViewSource(std::function<void(std::vector<Rect>&)> source) { viewSource_ = std::move(source); }
    float simulationMargin() const { return simulationMargin_; }
    /// Bodies resting now, out of range of every view.
    int restingBodies() const { return restingBodies_; }

    // ---- state, for tests, tools and benchmarks
    b2World& box2d() { return *world_; }
    int bodyCount() const { return int(bodies_.size()); }
    int colliderCount() const { return int(colliders_.size()); }
    /// Pairs of colliders touching at the last delivery, of those kept (see the top of this file).
    int touchingPairs() const;
    /// Physics steps run so far.
    std::uint64_t stepCount() const { return stepSerial_; }
    /// Bodies and colliders the last step's sync looked at: those moved, re-parented or put on
    /// another layer since the step before (the physics' own write-back not counted).
    int syncedLastStep() const { return syncedLastStep_; }

    // ---- Subsystem
    void physicsStep(World& w, float dt) override;
    void componentAdded(World& w, Component& c) override;
    void componentDestroyed(World& w, Component& c) override;
    void sceneSwitched(World& w) override;

    // ---- used by Body and Collider
    void addBody(Body& b);
    void removeBody(Body& b);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    /// Rebuilds a collider's shapes where it stands now (shape, offset, trigger or material changed).
    void rebuild(Collider& c);
    void bodyTypeChanged(Body& b, int oldType);
    void continuousChanged(int delta);
    void moveRequested(Body& b);
    /// A watched transform changed: its owner joins the next sync.
    void watchFired(SyncWatch& w);

private:
    struct Pair {
        Collider* a = nullptr;  // lower id
        Collider* b = nullptr;
        int count = 0;                         // touching Box2D contacts between their shapes
        std::uint64_t manualStep = 0;          // step in which our own trigger pass last saw them overlap
        bool touching = false;                 // as last delivered
        bool trigger = false;                  // kind as last delivered (or as begun)
        bool begun = false;                    // a contact began since the last delivery
        bool counting = false;                 // being counted up from Box2D's contacts (trackTouching)
        Vec2 point, normal, relativeVelocity;  // normal from a to b
        // Bodies holding a's and b's shapes, as of the last Box2D begin; alive while count > 0.
        b2Body* hostA = nullptr;
        b2Body* hostB = nullptr;
    };
    class Listener;
    class Filter;
    /// Notes where and how a pair's touching started, from one of its Box2D contacts; a is the
    /// contact's collider on fixture A.
    static void noteStart(Pair& pair, b2Contact* contact, const Collider* a);
    /// A body standing on an ending contact stops remembering it.
    static void forgetSupport(b2Body* host, const b2Contact* contact);

    void applyProjectSettings(World& w);
    void resetLayers();
    Body* nearestBody(Collider& c, const Body* exclude) const;
    void attach(Collider& c, const Body* exclude = nullptr);
    void detach(Collider& c);
    void createFixtures(Collider& c);
    void destroyFixtures(Collider& c);
    Placement placementOf(const Collider& c) const;
    void refilter(Collider& c);
    void syncBeforeStep(float dt);
    void syncBody(Body& b);
    void syncCollider(Collider& c);
    void watchCollider(Collider& c);
    void unwatch(SyncWatch& w);
    void syncAfterStep();
    /// Rests the moving bodies out of range of every view and wakes those back in range.
    void restFarBodies();
    void triggerPass();
    void deliver();
    void deliverPair(std::size_t i, int kind, bool trigger);
    void deliverSide(Collider& self, Collider& other, const Contact& c, int kind, bool trigger);
    void endPairsOf(Collider& c, bool now);
    static bool hearsContacts(const GameObject& o, const Collider& self);
    static bool hearsContacts(const Collider& c);
    void takeNewListeners();
    void trackTouching(Collider& c);
    static bool awake(const Collider& c);
    void wakeOverlapping(b2Body* host);
    std::uint64_t pairKey(const Collider& a, const Collider& b) const;
    Pair& pairFor(Collider& a, Collider& b);
    void removePairAt(std::size_t i);
    bool acceptForQuery(const Collider& c, LayerMask mask) const;
    LayerMask resolveMask(const std::optional<LayerMask>& m) const;
    bool checkCast(const char* what, Vec2 origin, Vec2 direction, float& distance) const;
    std::vector<Hit> shapeCast(const void* shape, Vec2 origin, float angle, Vec2 direction, float distance,
                               LayerMask mask, bool all);
    std::vector<Hit> ray(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool all);

    World& owner_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    float simulationMargin_ = 0;
    std::function<void(std::vector<Rect>&)> viewSource_;
    std::vector<Rect> views_;
    int restingBodies_ = 0;
    std::array<std::string, 32> layerNames_;
    std::array<LayerMask, 32> matrix_{};   // as configured
    std::array<LayerMask, 32> collide_{};  // with run-time switches applied
    int ignoreCastsLayer_ = 2;
    bool configuredFromProject_ = false;

    // What the per-step sync reads, packed together so sleeping bodies cost little.
    struct BodySlot {
        Body* body;
        b2Body* handle;
        Transform* transform;
        std::uint64_t version;  // transform version that the body's pose matches
        Vec2 writtenPos;        // the pose last written to or read from the transform
        float writtenAngle;     // radians
    };
    struct ColliderSlot {
        Collider* collider;
        Transform* transform;
        const GameObject* object;
        std::uint64_t version;  // transform version that the shapes match (unless followsBody)
        int layer;
        // On its body's own object: the body's pass looks after its transform, so neither this pass
        // nor the write-back after a step needs to read or mark it.
        bool followsBody;
    };
    std::vector<BodySlot> bodies_;
    std::vector<ColliderSlot> colliders_;
    std::vector<Body*> movers_;  // bodies with a movePosition pending
    // Owners whose watch fired since the last sync; the rest are known not to have changed.
    std::vector<SyncWatch*> pending_;
    int syncedLastStep_ = 0;
    std::uint32_t nextColliderId_ = 1;
    int nonDynamicTriggers_ = 0;  // trigger colliders on static or kinematic bodies: our own overlap pass
    bool triggersDirty_ = true;
    int continuousBodies_ = 0;
    std::uint64_t stepSerial_ = 0;
    bool delivering_ = false;
    std::uint64_t destroyed_ = 0;  // components destroyed so far: tells a delivery that something went
    float lastDt_ = 0.02f;

    // Pairs are tracked only where a side hears contacts or is a trigger; the rest cost nothing here.
    std::vector<Pair> pairs_;
    PairIndex pairIndex_;
    std::vector<Ref<GameObject>> newListeners_;  // objects that gained a component hearing contacts
};

}  // namespace engine::physics
