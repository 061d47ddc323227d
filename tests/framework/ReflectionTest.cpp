/*
 * Checks the reflection helpers: type lookup by name, registered fields, and the tables that
 * convert values held in std::any. The converters are keyed by source type, one table per target
 * type, and are also used before main to show that they are ready during static initialisation.
 * Type lookup is cached, so it is tried twice and again after its world has gone. Two short tests
 * at the end cover ancestor checks on transforms and adding a component by its registered name.
 */
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <cstdint>
#include <set>
#include <string>

#include "game/framework/utils/Observable.h"
#include "game/framework/utils/ReflectionUtils.h"
#include "game/framework/utils/TransformExtensions.h"
#include "tests/framework/FrameworkWorld.h"

using engine::Color;
using engine::Quat;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using fwtest::FrameworkWorld;
using OrvexEngine::Extensions::TransformExtensions;
using OrvexEngine::Utils::ReflectionUtils;

namespace {
// Converted while this file's statics are made, before main, whichever order the linker gives the files.
const int kIntAtStartUp = ReflectionUtils::IntConverter().at(typeid(float))(std::any(2.5f));
// The key names the source type and the table gives the target, so z is dropped here. If the table
// were not built yet, at() would throw and end the program before main, before a test could report
// it.
const Vec2 kVec2AtStartUp = ReflectionUtils::Vector2Converter().at(typeid(Vec3))(std::any(Vec3{1, 2, 3}));
}  // namespace

TEST(Conversions, CanBeUsedWhileOtherFilesStaticsAreMade) {
    // The fraction is cut off, so 2.5 becomes 2.
    EXPECT_EQ(kIntAtStartUp, 2);
    EXPECT_EQ(kVec2AtStartUp, (Vec2{1, 2}));
}

TEST(FindType, SearchesEveryModuleByFullNameThenInTheModulesNamespace) {
    FrameworkWorld t;
    struct Case {
        const char* name;
        const char* want;  // registered name, or null for a miss
    };
    // A type can be asked for by its registered name, by module and name, or by its full C++ name
    // written with dots. A prefix has to fit the type: "tests.Orvex" misses although Orvex exists
    // in another module.
    const Case cases[] = {
        {"Orvex", "Orvex"},  // found as framework.Orvex
        {"framework.Orvex", "Orvex"},
        {"OrvexEngine.Orvex", "Orvex"},  // its C++ name
        {"OrvexEngine.ResourceManagement.PoolManager", "PoolManager"},
        {"Transform", "Transform"},
        {"engine.Transform", "Transform"},
        {"Recorder", "Recorder"},
        {"tests.Recorder", "Recorder"},
        {"core.Orvex", nullptr},       // no such module
        {"tests.Orvex", nullptr},      // wrong module
        {"Orvex,framework", nullptr},  // names only; the module is the search's part
        {"orvex", nullptr},            // case matters
        {"Nope", nullptr},
        {"", nullptr},
    };
    engine::log::Capture cap;
    for (int round = 0; round < 2; ++round)  // the second round answers from the cache
        for (const Case& c : cases) {
            const engine::TypeInfo* found = ReflectionUtils::FindType(c.name);
            if (c.want) {
                // Must be an ASSERT, since the next line dereferences the pointer.
                ASSERT_NE(found, nullptr) << c.name;
                EXPECT_EQ(found->name, c.want) << c.name;
            } else {
                EXPECT_EQ(found, nullptr) << c.name;
            }
        }
    // The capture covers both rounds, so neither a first miss nor a repeated one may log.
    EXPECT_EQ(cap.text(), "");  // a miss is no failure
}

TEST(FindType, CachedHitsDoNotOutliveTheirRegistryAndNoWorldIsReported) {
    {
        // The inner scope destroys the world, and its registry with it, after the hit has been
        // cached. Answering from that cache later would return a pointer into the dead registry.
        FrameworkWorld t;
        ASSERT_NE(ReflectionUtils::FindType("Service"), nullptr);
    }
    engine::log::Capture cap;
    EXPECT_EQ(ReflectionUtils::FindType("Service"), nullptr);
    EXPECT_TRUE(cap.contains("Reflection Utils : Can't find the type (Service)\n no world is running"));
    // A registry passed in directly needs no running world. A new one already knows Transform but
    // not Service, so the answer comes from the registry given and not from an earlier hit.
    engine::Registry bare;
    EXPECT_EQ(ReflectionUtils::FindType(bare, "Service"), nullptr);
    EXPECT_NE(ReflectionUtils::FindType(bare, "Transform"), nullptr);
}

TEST(GetCachedProperty, RegisteredFieldsByName) {
    FrameworkWorld t;
    const engine::TypeInfo* recorder = ReflectionUtils::FindType("Recorder");
    ASSERT_NE(recorder, nullptr);
    const engine::FieldInfo* label = ReflectionUtils::GetCachedProperty(recorder, "label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->name, "label");
    // Asking again must give the same FieldInfo pointer, not an equal copy.
    EXPECT_EQ(ReflectionUtils::GetCachedProperty(recorder, "label"), label);
    EXPECT_EQ(ReflectionUtils::GetCachedProperty(recorder, "nothing"), nullptr);
    // A null type is accepted and gives null, so the result of a failed FindType can be passed
    // straight on.
    EXPECT_EQ(ReflectionUtils::GetCachedProperty(nullptr, "label"), nullptr);
    EXPECT_NE(ReflectionUtils::GetCachedProperty(ReflectionUtils::FindType("Transform"), "localPosition"),
              nullptr);
    const auto* info = ReflectionUtils::GetTypeInformation(recorder);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->methodsCache.count("Hit"), 1u);
    EXPECT_FALSE(info->isBuiltin);
}

TEST(Conversions, EveryTableHasItsSourcesAndCopiesComponentsInOrder) {
    using R = ReflectionUtils;
    // Reduces a table to its source types, so that tables with different result types can be
    // compared as plain sets.
    auto keys = [](const auto& table) {
        std::set<std::type_index> k;
        for (auto& [type, f] : table) k.insert(type);
        return k;
    };
    // The two groups do not mix: no scalar table takes a vector and no composite table takes a
    // number. Each target is also among its own sources, so converting int to int is a valid
    // entry.
    const std::set<std::type_index> scalar{typeid(bool), typeid(int), typeid(float), typeid(std::uint8_t)};
    const std::set<std::type_index> composite{typeid(Vec2), typeid(Vec3),  typeid(Vec4),
                                              typeid(Quat), typeid(Color), typeid(Rect)};
    EXPECT_EQ(keys(R::BoolConverter()), scalar);
    EXPECT_EQ(keys(R::FloatConverter()), scalar);
    EXPECT_EQ(keys(R::IntConverter()), scalar);
    for (const auto& k :
         {keys(R::Vector2Converter()), keys(R::Vector3Converter()), keys(R::Vector4Converter()),
          keys(R::ColorConverter()), keys(R::QuaternionConverter()), keys(R::RectConverter())})
        EXPECT_EQ(k, composite);

    // Picks the entry by the type the std::any really holds, so the literal decides the path: 5 is
    // an int, 0.5f a float. A type without an entry makes at() throw.
    auto as = [](const auto& table, std::any v) { return table.at(std::type_index(v.type()))(v); };
    EXPECT_FALSE(as(R::BoolConverter(), 0));
    EXPECT_TRUE(as(R::BoolConverter(), 5));
    // Tested against zero as a float; cutting 0.5 to an int first would give false.
    EXPECT_TRUE(as(R::BoolConverter(), 0.5f));
    EXPECT_FALSE(as(R::BoolConverter(), std::uint8_t{0}));
    EXPECT_EQ(as(R::FloatConverter(), true), 1.0f);
    EXPECT_EQ(as(R::FloatConverter(), 7), 7.0f);
    EXPECT_EQ(as(R::FloatConverter(), std::uint8_t{200}), 200.0f);
    EXPECT_EQ(as(R::IntConverter(), 3.9f), 3);
    // Cut towards zero: -2.7 gives -2, where rounding down would give -3.
    EXPECT_EQ(as(R::IntConverter(), -2.7f), -2);
    // 1e20 does not fit an int, and a plain cast would be undefined behaviour, so the converter
    // has to limit the value.
    EXPECT_EQ(as(R::IntConverter(), 1e20f), INT_MAX);
    EXPECT_EQ(as(R::IntConverter(), false), 0);

    // Components are copied by position. Missing ones become 0, including alpha here and w of the
    // quaternion below, and surplus ones are dropped, as Rect to Vec3 loses its fourth.
    EXPECT_EQ(as(R::ColorConverter(), Vec2{1, 2}), (Color{1, 2, 0, 0}));
    EXPECT_EQ(as(R::Vector3Converter(), Rect{1, 2, 3, 4}), (Vec3{1, 2, 3}));
    EXPECT_EQ(as(R::Vector2Converter(), Quat{1, 2, 3, 4}), (Vec2{1, 2}));
    EXPECT_EQ(as(R::RectConverter(), Color{0.1f, 0.2f, 0.3f, 0.4f}), (Rect{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(as(R::QuaternionConverter(), Vec3{1, 2, 3}), (Quat{1, 2, 3, 0}));
    EXPECT_EQ(as(R::Vector4Converter(), Vec4{1, 2, 3, 4}), (Vec4{1, 2, 3, 4}));

    // A value of another type than the key fails with a cast error.
    EXPECT_THROW(R::Vector2Converter().at(typeid(Vec3))(std::any(Vec2{})), std::bad_any_cast);
    // 1.0 is a double. std::any_cast needs the exact type and does no numeric conversion, so the
    // float entry rejects it.
    EXPECT_THROW(R::IntConverter().at(typeid(float))(std::any(1.0)), std::bad_any_cast);
}

TEST(TransformExtensions, AncestorTestsExcludeTheNodeItself) {
    FrameworkWorld t;
    engine::GameObject& root = t.w().createObject("root");
    engine::GameObject& mid = t.w().createObject("mid", &root.transform());
    engine::GameObject& leaf = t.w().createObject("leaf", &mid.transform());
    auto named = [](const char* n) {
        return [n](const engine::Transform& x) { return x.gameObject().name == n; };
    };
    EXPECT_TRUE(TransformExtensions::TrueForAnyParent(leaf.transform(), named("root")));
    // The walk starts at the parent, so the leaf's own name is never compared. The root has no
    // parent, and the next check is false for that reason.
    EXPECT_FALSE(TransformExtensions::TrueForAnyParent(leaf.transform(), named("leaf")));
    EXPECT_FALSE(TransformExtensions::TrueForAnyParent(root.transform(), named("root")));
    auto active = [](const engine::Transform& x) { return x.gameObject().activeSelf(); };
    EXPECT_TRUE(TransformExtensions::TrueForAllParent(leaf.transform(), active));
    mid.setActive(false);
    // The leaf fails because its parent is now inactive. The inactive mid passes, since only root
    // is tested for it.
    EXPECT_FALSE(TransformExtensions::TrueForAllParent(leaf.transform(), active));
    EXPECT_TRUE(TransformExtensions::TrueForAllParent(mid.transform(), active));  // itself excluded
    // With no ancestors there is nothing to fail, so the result is true even for a predicate that
    // rejects everything.
    EXPECT_TRUE(TransformExtensions::TrueForAllParent(root.transform(),
                                                      [](const engine::Transform&) { return false; }));
}

TEST(ObservableComponent, IsASceneComponentByItsName) {
    FrameworkWorld t;
    engine::GameObject& o = t.w().createObject("Subject");
    // The component is created from a string, so the cast checks that the name is registered to
    // this very class; otherwise it gives null.
    auto* c = dynamic_cast<OrvexEngine::DesignPatterns::Observable*>(t.w().addComponent(o, "Observable"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isBehaviour());
}
