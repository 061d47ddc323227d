// A real scene file: a box falls, lands, a trigger counts it and a ray finds it.

#include "engine/data/Diagnostics.h"
#include "engine/data/SceneReader.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

TEST(PhysicsScene, BoxFallsLandsIsCountedAndFound) {
    Registry registry;
    registerTypes(registry);
    registerProbe(registry);
    World world(registry);
    std::vector<std::string> log;
    contactLog = &log;
    ProjectSettings project;
    data::Diagnostics diag;
    ASSERT_TRUE(data::readProjectSettings(PHYSICS_FIXTURES "/content", project, diag)) << diag.format();
    world.setProject(project);
    data::installContent(world, PHYSICS_FIXTURES "/content");
    install(world, true);
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("Drop", &error)) << error;

    PhysicsWorld& phys = *PhysicsWorld::of(world);
    GameObject* box = world.find("Box");
    ASSERT_NE(box, nullptr);
    Body* body = box->getComponent<Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), BodyType::Dynamic);
    for (int i = 0; i < 100; ++i) world.runFrame(0.02f);

    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.02f);  // on the ground's top at 0.5
    EXPECT_EQ(body->velocity().y, 0.0f);
    int counted = 0;
    for (auto& l : log) counted += l == "zone.TB:Box";
    EXPECT_EQ(counted, 1);
    int landed = 0;
    for (auto& l : log) landed += l == "box.CB:Ground";
    EXPECT_EQ(landed, 1);

    Hit down = phys.rayCast({0, 10}, {0, -1}, 20);  // the zone sits on the ignore-casts layer
    ASSERT_TRUE(down);
    EXPECT_EQ(down.object.get(), box);
    EXPECT_NEAR(down.distance, 8.5f, 0.03f);
    EXPECT_EQ(phys.rayCast({0, 10}, {0, -1}, 20, phys.maskOf({"Ground"})).object->name, "Ground");
    contactLog = nullptr;
}

}  // namespace
}  // namespace physics_test
