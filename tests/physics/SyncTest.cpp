// The sync before a step: only what changed since the last step is looked at, every kind of change
// still reaches its body or collider, and the step's own write-back is not taken for a change.

#include "tests/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

constexpr int kIgnoredLayer = 8;  // collides with nothing on layer 0 in these tests

/// Moves its object sideways from a behaviour, once, on the physics step asked (before the step runs).
class Shifter : public Behaviour {
public:
    int step = 0;
    int atStep = 3;
    void onPhysicsStep() override {
        if (++step == atStep) transform().setPosition({4, transform().position().y});
    }
};

struct SleeperCase {
    const char* name;
    bool parentMoves;  // moved by moving its parent, else by a behaviour on it
};

class SleeperTable : public PhysicsTest, public ::testing::WithParamInterface<SleeperCase> {};

// A body at rest on the ground is moved by a change of its own transform or its parent's.
TEST_P(SleeperTable, AtRestIsStillMovedByAWrite) {
    GameObject& ground = object("Ground", {0, 0});
    box(ground, {100, 1});
    GameObject& holder = object("Holder", {0, 0});
    GameObject& crate = object("Crate", {0, 1.0f}, GetParam().parentMoves ? &holder.transform() : nullptr);
    Body& b = body(crate, BodyType::Dynamic);
    box(crate, {1, 1});
    steps(60);
    ASSERT_FALSE(b.isAwake());
    if (GetParam().parentMoves)
        holder.transform().setPosition({4, 0});
    else
        crate.addComponent<Shifter>()->atStep = 1;
    steps(1);
    EXPECT_NEAR(b.position().x, 4, 1e-4f);
    EXPECT_TRUE(b.isAwake());
}

INSTANTIATE_TEST_SUITE_P(Physics, SleeperTable,
                         ::testing::Values(SleeperCase{"ByABehaviour", false},
                                           SleeperCase{"ByItsParent", true}),
                         [](const auto& i) { return std::string(i.param.name); });

struct LayerCase {
    const char* name;
    bool onChild;  // the collider sits on a child of the body's object
};

class LayerTable : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

// A falling body whose collider goes onto a layer that ignores the ground falls through it.
TEST_P(LayerTable, ALayerChangeRefiltersBeforeTheNextStep) {
    phys().ignoreLayerCollision(0, kIgnoredLayer);
    GameObject& ground = object("Ground", {0, 0});
    box(ground, {100, 1});
    GameObject& crate = object("Crate", {0, 3});
    body(crate, BodyType::Dynamic);
    GameObject& shape = GetParam().onChild ? object("Shape", {0, 3}, &crate.transform()) : crate;
    box(shape, {1, 1});
    steps(2);
    shape.setLayer(kIgnoredLayer);
    steps(60);
    EXPECT_LT(crate.transform().position().y, -1);
}

TEST_P(LayerTable, WithoutALayerChangeItLandsOnTheGround) {
    phys().ignoreLayerCollision(0, kIgnoredLayer);
    GameObject& ground = object("Ground", {0, 0});
    box(ground, {100, 1});
    GameObject& crate = object("Crate", {0, 3});
    body(crate, BodyType::Dynamic);
    GameObject& shape = GetParam().onChild ? object("Shape", {0, 3}, &crate.transform()) : crate;
    box(shape, {1, 1});
    steps(60);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Physics, LayerTable,
                         ::testing::Values(LayerCase{"OnTheBodysObject", false}, LayerCase{"OnAChild", true}),
                         [](const auto& i) { return std::string(i.param.name); });

// A falling body writes its transform every step; that write is not a change for the next sync.
TEST_F(PhysicsTest, TheWriteBackIsNotSyncedAgain) {
    GameObject& crate = object("Crate", {0, 50});
    Body& b = body(crate, BodyType::Dynamic);
    box(crate, {1, 1});
    steps(1);  // the body's first sync
    float y = crate.transform().position().y;
    for (int i = 0; i < 5; ++i) {
        steps(1);
        EXPECT_EQ(phys().syncedLastStep(), 0) << "step " << i;
    }
    EXPECT_LT(crate.transform().position().y, y);  // it did fall, and the transform heard it
    EXPECT_TRUE(b.isAwake());

    crate.transform().setPosition({2, 20});  // a write of ours counts once
    steps(1);
    EXPECT_EQ(phys().syncedLastStep(), 1);
    EXPECT_NEAR(b.position().x, 2, 1e-5f);
    steps(1);
    EXPECT_EQ(phys().syncedLastStep(), 0);
}

// A removed body's pending change is forgotten with it; the next step runs on without it.
TEST_F(PhysicsTest, ABodyRemovedWithAChangePendingIsForgotten) {
    GameObject& crate = object("Crate", {0, 5});
    body(crate, BodyType::Dynamic);
    box(crate, {1, 1});
    GameObject& other = object("Other", {5, 5});
    Body& ob = body(other, BodyType::Dynamic);
    box(other, {1, 1});
    steps(1);
    crate.transform().setPosition({1, 5});
    other.transform().setPosition({6, 5});
    world->destroyImmediate(&crate);
    steps(1);
    EXPECT_EQ(phys().syncedLastStep(), 1);
    EXPECT_NEAR(ob.position().x, 6, 1e-5f);
}

}  // namespace
}  // namespace physics_test
