// Rays, box and circle casts and circle overlaps against layer masks.

#include "engine/core/Log.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    // Along +x from the origin: C (ignore-casts layer) at 3, A at 5, trigger T at 7, B (layer 8) at 10.
    void SetUp() override {
        place("C", 3, 2, false);
        place("A", 5, 0, false);
        place("T", 7, 0, true);
        place("B", 10, 8, false);
        steps(1);
    }
    void place(const std::string& name, float x, int layer, bool trigger) {
        GameObject& o = object(name, {x, 0});
        o.setLayer(layer);
        box(o, {1, 1}, trigger);
    }
    static std::string names(const std::vector<Hit>& hits) {
        std::string s;
        for (auto& h : hits) s += h.object->name;
        return s;
    }
};

TEST_F(QueryTest, RayCastsSeeTheDefaultLayersOrTheMask) {
    Hit h = phys().rayCast({0, 0}, {1, 0});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.object->name, "A");  // C sits on the ignore-casts layer
    EXPECT_NEAR(h.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(h.point.x, 4.5f, 1e-4f);
    EXPECT_EQ(h.normal, Vec2(-1, 0));
    EXPECT_EQ(h.collider.get(), h.object->getComponent<BoxCollider>());

    EXPECT_EQ(phys().rayCast({0, 0}, {1, 0}, INFINITY, 1u << 8).object->name, "B");
    EXPECT_EQ(phys().rayCast({0, 0}, {1, 0}, INFINITY, 1u << 2).object->name, "C");
    EXPECT_FALSE(phys().rayCast({0, 0}, {1, 0}, 4.0f));
    EXPECT_FALSE(phys().rayCast({0, 0}, {-1, 0}));
    EXPECT_EQ(names(phys().rayCastAll({0, 0}, {2, 0})), "ATB");
    EXPECT_EQ(names(phys().rayCastAll({0, 0}, {1, 0}, INFINITY, kAllLayers)), "CATB");

    phys().queriesHitTriggers = false;
    EXPECT_EQ(names(phys().rayCastAll({0, 0}, {1, 0})), "AB");

    Hit inside = phys().rayCast({5, 0}, {1, 0});  // starting inside A
    EXPECT_EQ(inside.object->name, "A");
    EXPECT_EQ(inside.distance, 0);
    phys().queriesStartInColliders = false;
    EXPECT_EQ(phys().rayCast({5, 0}, {1, 0}).object->name, "B");
}

TEST_F(QueryTest, BoxCastsWithSizeAngleDirectionAndDistance) {
    Hit h = phys().boxCast({0, 0}, {1, 1}, 0, {1, 0}, 30);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.object->name, "A");
    EXPECT_NEAR(h.distance, 4.0f, 0.03f);
    EXPECT_NEAR(h.normal.x, -1, 1e-3f);

    Hit turned = phys().boxCast({0, 0}, {1, 1}, 45, {1, 0}, 30);
    EXPECT_NEAR(turned.distance, 4.5f - 0.7071f, 0.03f);
    EXPECT_FALSE(phys().boxCast({0, 0}, {1, 1}, 0, {1, 0}, 3.5f));
    EXPECT_FALSE(phys().boxCast({0, 3}, {1, 1}, 0, {1, 0}, 30));  // passes above everything
    EXPECT_EQ(phys().boxCast({0, 0}, {1, 1}, 0, {1, 0}, 30, 1u << 8).object->name, "B");

    // A long sight box that already covers its target finds it at distance 0.
    Hit covering = phys().boxCast({12, 0}, {25, 3}, 0, {1, 0}, 30, 1u << 8);
    EXPECT_EQ(covering.object->name, "B");
    EXPECT_EQ(covering.distance, 0);
    EXPECT_EQ(names(phys().boxCastAll({12, 0}, {25, 3}, 0, {1, 0}, 30)), "ATB");
}

TEST_F(QueryTest, CircleCastsAndOverlaps) {
    Hit h = phys().circleCast({0, 0}, 0.5f, {1, 0}, 30);
    EXPECT_EQ(h.object->name, "A");
    EXPECT_NEAR(h.distance, 4.0f, 0.03f);
    EXPECT_EQ(phys().circleCast({0, 0}, 0.5f, {1, 0}, 30, 1u << 8).object->name, "B");
    EXPECT_FALSE(phys().circleCast({0, 2}, 0.5f, {1, 0}, 30));

    Collider* a = phys().overlapCircle({5, 0.8f}, 0.5f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name, "A");
    EXPECT_EQ(phys().overlapCircle({5, 1.2f}, 0.5f), nullptr);
    EXPECT_EQ(phys().overlapCircle({5, 0.8f}, 0.5f, 1u << 8), nullptr);
    EXPECT_EQ(phys().overlapCircle({3, 0}, 0.5f), nullptr);  // ignore-casts layer
    EXPECT_EQ(phys().overlapCircleAll({6, 0}, 1.2f).size(), 2u);
    EXPECT_EQ(phys().overlapPoint({7.2f, 0.2f})->gameObject().name, "T");
}

TEST_F(QueryTest, BadCastsAreLoggedAndHitNothing) {
    log::Capture logs;
    EXPECT_FALSE(phys().rayCast({0, 0}, {0, 0}));
    EXPECT_FALSE(phys().rayCast({0, 0}, {1, 0}, 0));
    EXPECT_FALSE(phys().rayCast({NAN, 0}, {1, 0}));
    EXPECT_FALSE(phys().boxCast({0, 0}, {0, 1}, 0, {1, 0}, 10));
    EXPECT_FALSE(phys().boxCast({0, 0}, {1, 1}, 0, {1, 0}, -2));
    EXPECT_FALSE(phys().circleCast({0, 0}, -1, {1, 0}, 10));
    EXPECT_FALSE(phys().circleCast({0, 0}, 1, {NAN, 0}, 10));
    EXPECT_EQ(phys().overlapCircle({0, 0}, 0), nullptr);
    EXPECT_EQ(logs.count("physics:"), 8) << logs.text();
    EXPECT_TRUE(logs.contains("ray cast needs a direction that is not zero"));
    EXPECT_TRUE(phys().rayCast({0, 0}, {1, 0}, INFINITY));  // no limit is fine
}

}  // namespace
}  // namespace physics_test
