/*
 * Answers ray casts, shape casts and overlap tests against the Box2D world. A cast first goes
 * through checkCast, which logs bad input and leads to an empty result, then resolveMask picks the
 * layers and ray or shapeCast does the search. Box2D offers candidate fixtures, acceptForQuery
 * drops those with the wrong layer or an unwanted trigger, and an exact test decides. A collider
 * may own several fixtures, so results are reduced to one entry per collider. Cast hits come
 * nearest first, overlap results by rising id_. The switches queriesHitTriggers and
 * queriesStartInColliders apply at the time of the call.
 */
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Box2dHelpers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shapes.h"

namespace engine::physics {

namespace {
constexpr float kNoLimit = 1e6f;  // what an infinite cast distance means
// Units. Box2D's overlap and cast tests count shapes as touching only once their bounding boxes
// (which include the shapes' skins) meet; boxes this far apart are sure to be neither.
constexpr float kBoundsMargin = 1e-3f;

// A gap on one axis is enough. With x ranges 0..1 and 1.0005..2 the gap is within the margin, so
// the boxes still count as near; with 1.002..2 they are apart.
bool apart(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x > b.upperBound.x + kBoundsMargin ||
           b.lowerBound.x > a.upperBound.x + kBoundsMargin ||
           a.lowerBound.y > b.upperBound.y + kBoundsMargin || b.lowerBound.y > a.upperBound.y + kBoundsMargin;
}
}  // namespace

// ---- queries

LayerMask PhysicsWorld::resolveMask(const std::optional<LayerMask>& m) const {
    // A mask that was passed in is used as it stands, even 0, which lets no layer through; only an
    // absent one falls back to the default.
    return m ? *m : defaultCastMask();
}

bool PhysicsWorld::acceptForQuery(const Collider& c, LayerMask mask) const {
    int layer = c.gameObject().layer();
    // Bit n stands for layer n: mask 5 (binary 101) accepts layers 0 and 2.
    if (!((mask >> layer) & 1u)) return false;
    return queriesHitTriggers || !c.isTrigger_;
}

// Must run before the direction is normalised, as a zero vector has no direction to keep. The
// distance is a reference so that the clamp at the end reaches the caller's own copy.
bool PhysicsWorld::checkCast(const char* what, Vec2 origin, Vec2 direction, float& distance) const {
    if (!isFinite(origin)) {
        log::error("physics: {} from a point that is not a finite number", what);
        return false;
    }
    // The limit is on the squared length, so vectors shorter than 1e-6 count as zero.
    if (!isFinite(direction) || direction.sqrLength() < 1e-12f) {
        log::error("physics: {} needs a direction that is not zero", what);
        return false;
    }
    // NaN compares false with everything, so the test against 0 alone would let it pass. Infinity
    // does pass, and is cut to kNoLimit below to keep the end point of the cast finite.
    if (std::isnan(distance) || distance <= 0) {
        log::error("physics: {} needs a distance above 0 (got {})", what, distance);
        return false;
    }
    if (distance > kNoLimit) distance = kNoLimit;
    return true;
}

namespace {

// Sorts, then keeps the first hit of each collider. Hits A at 3, B at 2 and A at 1 become A 1, B
// 2, A 3, and the last A is dropped. The search over the kept hits is quadratic, which suits short
// lists.
void keepNearestPerCollider(std::vector<Hit>& hits) {
    if (hits.size() < 2) return;
    // Nearest first; ties (several colliders overlapping the start) in creation order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->instanceId() < b.collider->instanceId();
    });
    // In place: a cast makes one list per call, and sweeps run every frame.
    size_t kept = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        bool seen = false;
        for (size_t k = 0; k < kept && !seen; ++k) seen = hits[k].collider.get() == hits[i].collider.get();
        if (seen) continue;
        // kept never passes i, so this overwrites only an entry that was dropped or has already
        // moved down.
        if (kept != i) hits[kept] = std::move(hits[i]);
        ++kept;
    }
    hits.resize(kept);
}

}  // namespace

// Expects input that checkCast has passed. With all false the result holds at most one hit.
std::vector<Hit> PhysicsWorld::ray(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool all) {
    std::vector<Hit> hits;
    Vec2 dir = direction.normalized();
    if (queriesStartInColliders) {
        // Box2D's ray cast does not report a solid shape that the ray starts inside, so those are
        // looked up separately. The tiny box only gathers candidates; TestPoint decides.
        b2AABB box;
        box.lowerBound = b2Vec2(origin.x - 1e-4f, origin.y - 1e-4f);
        box.upperBound = b2Vec2(origin.x + 1e-4f, origin.y + 1e-4f);
        QueryAll q([&](b2Fixture* f) {
            Collider* c = colliderOf(f);
            if (c && acceptForQuery(*c, mask) && f->TestPoint(toB2(origin)))
                hits.push_back({c, &c->gameObject(), origin, -dir, 0});
            return true;
        });
        world_->QueryAABB(&q, box);
        // Every hit so far has distance 0, so nothing further along can be nearer and the ray
        // itself is skipped. The sort puts the collider with the lowest instanceId first.
        if (!all && !hits.empty()) {
            keepNearestPerCollider(hits);
            hits.resize(1);
            return hits;
        }
    }
    class Cb : public b2RayCastCallback {
    public:
        Cb(PhysicsWorld& p, std::vector<Hit>& h, LayerMask m, bool a, float d)
            : p_(p), hits_(h), mask_(m), all_(a), d_(d) {}
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider* c = colliderOf(f);
            if (!c || !p_.acceptForQuery(*c, mask_)) return -1;  // not this one; go on
            // The fraction is a share of the whole ray: 0.25 of a distance of 8 gives 2.
            Hit h{c, &c->gameObject(), fromB2(point), fromB2(normal), fraction * d_};
            if (all_) {
                hits_.push_back(h);
                // Returning 1 leaves the ray at full length, so fixtures behind this one are
                // reported too.
                return 1;
            }
            // Returning the fraction shortens the ray to this hit. Box2D reports fixtures in no
            // set order, but after each cut nothing farther can come, so the last one stored is
            // the nearest.
            best_ = h;
            return fraction;
        }
        Hit best_;

    private:
        PhysicsWorld& p_;
        std::vector<Hit>& hits_;
        LayerMask mask_;
        bool all_;
        float d_;
    } cb(*this, hits, mask, all, distance);
    world_->RayCast(&cb, toB2(origin), toB2(origin + dir * distance));
    if (!all) {
        if (cb.best_) hits.push_back(cb.best_);
        return hits;
    }
    keepNearestPerCollider(hits);
    return hits;
}

Hit PhysicsWorld::rayCast(Vec2 origin, Vec2 direction, float distance, std::optional<LayerMask> mask) {
    if (!checkCast("ray cast", origin, direction, distance)) return {};
    auto hits = ray(origin, direction, distance, resolveMask(mask), false);
    return hits.empty() ? Hit{} : hits.front();
}

std::vector<Hit> PhysicsWorld::rayCastAll(Vec2 origin, Vec2 direction, float distance,
                                          std::optional<LayerMask> mask) {
    if (!checkCast("ray cast", origin, direction, distance)) return {};
    return ray(origin, direction, distance, resolveMask(mask), true);
}

// The angle is in radians here. Candidates come from the box around the whole path, then pass from
// cheap box checks to an exact overlap test at the start and last to the cast.
std::vector<Hit> PhysicsWorld::shapeCast(const void* shapePtr, Vec2 origin, float angle, Vec2 direction,
                                         float distance, LayerMask mask, bool all) {
    const auto* shape = static_cast<const b2Shape*>(shapePtr);
    std::vector<Hit> hits;
    Vec2 dir = direction.normalized();
    b2Transform start(toB2(origin), b2Rot(angle));
    b2Vec2 travel = toB2(dir * distance);
    b2AABB a0, a1;
    shape->ComputeAABB(&a0, start, 0);
    const b2AABB atStart = a0;
    a1.lowerBound = a0.lowerBound + travel;
    a1.upperBound = a0.upperBound + travel;
    // The union of the start and end boxes covers the path: a box spanning x -0.5..0.5 that
    // travels 5 to the right searches about -0.5..5.5.
    a0.Combine(a1);
    QueryAll q([&](b2Fixture* f) {
        Collider* c = colliderOf(f);
        if (!c || !acceptForQuery(*c, mask)) return true;
        const b2Transform& xf = f->GetBody()->GetTransform();
        // The query's boxes are loose (Box2D pads them); the exact ones rule most candidates out
        // before the costly exact tests.
        b2AABB own;
        f->GetShape()->ComputeAABB(&own, xf, 0);
        if (apart(own, a0)) return true;
        // Overlap at the start is settled before the cast, which is meant for shapes that begin
        // apart. With queriesStartInColliders off, this fixture gives no hit at all.
        if (!apart(own, atStart) && b2TestOverlap(shape, 0, f->GetShape(), 0, start, xf)) {
            if (queriesStartInColliders) hits.push_back({c, &c->gameObject(), origin, -dir, 0});
            return true;
        }
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(shape, 0);
        in.transformA = xf;
        in.transformB = start;
        // Only proxy B, the cast shape, moves; the fixture stays still. The resulting lambda is a
        // share of this travel, so 0.5 over a distance of 10 means a hit at 5.
        in.translationB = travel;
        b2ShapeCastOutput out;
        if (b2ShapeCast(&out, &in) && out.lambda <= 1) {
            Vec2 n = fromB2(out.normal);
            // Keeps the normal facing against the motion, whichever way round the cast returned
            // it.
            if (Vec2::dot(n, dir) > 0) n = -n;
            hits.push_back({c, &c->gameObject(), fromB2(out.point), n, out.lambda * distance});
        }
        return true;
    });
    world_->QueryAABB(&q, a0);
    keepNearestPerCollider(hits);
    if (!all && hits.size() > 1) hits.resize(1);
    return hits;
}

Hit PhysicsWorld::boxCast(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance,
                          std::optional<LayerMask> mask) {
    // Does the full search and drops the rest; the first hit is the nearest because the list is
    // sorted.
    auto hits = boxCastAll(centre, size, angle, direction, distance, mask);
    return hits.empty() ? Hit{} : hits.front();
}

std::vector<Hit> PhysicsWorld::boxCastAll(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance,
                                          std::optional<LayerMask> mask) {
    if (!checkCast("box cast", centre, direction, distance)) return {};
    if (!isFinite(size) || size.x <= 0 || size.y <= 0 || !std::isfinite(angle)) {
        log::error("physics: box cast needs a size above 0 and a finite angle");
        return {};
    }
    ShapeList s;
    // addBox is given half the size, so a 2 by 1 box passes 1 and 0.5. The box is built unrotated
    // at its own origin; the cast's transform places and turns it.
    s.addBox({}, size * 0.5f, 0);
    return shapeCast(&s.box, centre, angle * kDegToRad, direction, distance, resolveMask(mask), true);
}

Hit PhysicsWorld::circleCast(Vec2 centre, float radius, Vec2 direction, float distance,
                             std::optional<LayerMask> mask) {
    auto hits = circleCastAll(centre, radius, direction, distance, mask);
    return hits.empty() ? Hit{} : hits.front();
}

std::vector<Hit> PhysicsWorld::circleCastAll(Vec2 centre, float radius, Vec2 direction, float distance,
                                             std::optional<LayerMask> mask) {
    if (!checkCast("circle cast", centre, direction, distance)) return {};
    if (!std::isfinite(radius) || radius <= 0) {
        log::error("physics: circle cast needs a radius above 0 (got {})", radius);
        return {};
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    return shapeCast(&circle, centre, 0, direction, distance, resolveMask(mask), true);
}

std::vector<Collider*> PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, std::optional<LayerMask> m) {
    std::vector<Collider*> out;
    if (!isFinite(centre) || !std::isfinite(radius) || radius <= 0) {
        log::error("physics: overlap circle needs a finite centre and a radius above 0");
        return out;
    }
    LayerMask mask = resolveMask(m);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at(toB2(centre), b2Rot(0));
    b2AABB box;
    circle.ComputeAABB(&box, at, 0);
    QueryAll q([&](b2Fixture* f) {
        Collider* c = colliderOf(f);
        if (!c || !acceptForQuery(*c, mask)) return true;
        // Another fixture of this collider has already matched, so the exact test can be skipped.
        if (std::find(out.begin(), out.end(), c) != out.end()) return true;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) out.push_back(c);
        return true;
    });
    world_->QueryAABB(&q, box);
    // Makes the order independent of how Box2D walks its tree, and makes overlapCircle return the
    // lowest id_.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
    return out;
}

Collider* PhysicsWorld::overlapCircle(Vec2 centre, float radius, std::optional<LayerMask> mask) {
    auto all = overlapCircleAll(centre, radius, mask);
    return all.empty() ? nullptr : all.front();
}

Collider* PhysicsWorld::overlapPoint(Vec2 p, std::optional<LayerMask> m) {
    if (!isFinite(p)) {
        log::error("physics: overlap point needs a finite point");
        return nullptr;
    }
    LayerMask mask = resolveMask(m);
    Collider* best = nullptr;
    b2AABB box;
    box.lowerBound = b2Vec2(p.x - 1e-4f, p.y - 1e-4f);
    box.upperBound = b2Vec2(p.x + 1e-4f, p.y + 1e-4f);
    QueryAll q([&](b2Fixture* f) {
        Collider* c = colliderOf(f);
        // Keeps the lowest id_ among the matches, the same choice overlapCircle makes.
        if (c && acceptForQuery(*c, mask) && f->TestPoint(toB2(p)) && (!best || c->id_ < best->id_)) best = c;
        return true;
    });
    world_->QueryAABB(&q, box);
    return best;
}

}  // namespace engine::physics
