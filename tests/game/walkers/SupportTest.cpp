// The shared steps of the enemies, one table each: the mirror step toward the hero, the facing
// step and the patrol turn.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"

namespace {

struct Scratch {
    engine::Registry registry;
    engine::World world{registry};
    engine::Transform& object(float x, float scaleX) {
        engine::GameObject& o = world.createObject("Walker");
        o.transform().setPosition({x, 0, 0});
        o.transform().setLocalScale({scaleX, 2, 3});
        return o.transform();
    }
};

}  // namespace

TEST(EnemySupport, MirrorStepFacesTheHeroOnEitherSide) {
    struct Case {
        float heroDx;
        bool flipBefore;
        float scaleBefore;
        bool flipAfter;
        float scaleAfter;
    };
    const Case cases[] = {
        {-1, false, 1, true, -1},  // hero on the left: turn
        {-1, true, -1, true, -1},  // already turned
        {+1, true, -1, false, 1},  // hero on the right again: turn back
        {+1, false, 1, false, 1},  // already facing him
        {0, false, 1, false, 1},   // level: nothing
        {0, true, -1, true, -1},   // level: nothing
        {-1, false, -2, true, 2},  // the step negates whatever the scale is
        {-0.001f, false, 1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "dx " << c.heroDx << " flip " << c.flipBefore << " scale " << c.scaleBefore);
        Scratch s;
        engine::Transform& t = s.object(5, c.scaleBefore);
        bool flip = c.flipBefore;
        bramko::mirrorTowardHero(t, 5 + c.heroDx, flip);
        EXPECT_EQ(flip, c.flipAfter);
        EXPECT_EQ(t.localScale().x, c.scaleAfter);
        EXPECT_EQ(t.localScale().y, 2) << "vertical scale kept";
        EXPECT_EQ(t.localScale().z, 3) << "depth scale kept";
    }
}

TEST(EnemySupport, FacingStepFollowsTheWalkingDirection) {
    struct Case {
        float dirX;
        bool facingBefore;
        float storedBefore;
        bool facingAfter;
        float scaleAfter;
    };
    const Case cases[] = {
        {1, false, -1, true, 1},  {-1, true, 1, false, -1},         {1, true, 1, true, 1},
        {0, true, -1, true, 1},  // no direction: the facing is kept, the scale follows it
        {0, false, 1, false, -1}, {-1, false, -1.5f, false, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dirX " << c.dirX << " facing " << c.facingBefore);
        Scratch s;
        engine::Transform& t = s.object(0, 7);  // the frame's own scale is overwritten
        bool facing = c.facingBefore;
        engine::Vec3 stored{c.storedBefore, 1, 1};
        bramko::faceWalkingDirection(t, c.dirX, facing, stored);
        EXPECT_EQ(facing, c.facingAfter);
        EXPECT_EQ(stored.x, c.scaleAfter);
        EXPECT_EQ(t.localScale().x, c.scaleAfter);
    }
}

TEST(EnemySupport, PatrolTurnAtTheBounds) {
    struct Case {
        float x, dirBefore, dirAfter;
    };
    const Case cases[] = {{-4.1f, -1, 1}, {4.1f, 1, -1}, {0, -1, -1}, {0, 1, 1}, {-4, -1, -1}, {4, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        float dir = c.dirBefore;
        bramko::turnAtPatrolBounds(c.x, -4, 4, dir);
        EXPECT_EQ(dir, c.dirAfter);
    }
}
