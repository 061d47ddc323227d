// The store keys' kinds and defaults, and the x=y text form of stored positions.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Store.h"
#include "game/foundation/PersistentKeys.h"

using namespace bramko::keys;

TEST(PersistentKeys, EveryKeyIsListedOnceWithItsReadersDefault) {
    std::set<std::string_view> names;
    // insert() returns false in second for a name that is already in the set, so two keys sharing
    // a name fail here with that name printed.
    for (const Key& k : All) EXPECT_TRUE(names.insert(k.name).second) << k.name;
    // Adding or removing a key means changing this count as well.
    EXPECT_EQ(names.size(), 26u);
    EXPECT_EQ(Volume.defaultNumber, 0.5f);
    EXPECT_EQ(DefaultLanguage.defaultText, "English");
    EXPECT_EQ(EnableLog.defaultNumber, 1);
    EXPECT_EQ(Kills.kind, Kind::Float);  // two kills read 20000.0, a float
    engine::Store store;
    store.setFloat(Kills.name, store.getFloat(Kills.name) + 10000);
    store.setFloat(Kills.name, store.getFloat(Kills.name) + 10000);
    EXPECT_EQ(store.getFloat(Kills.name), 20000.0f);
    EXPECT_EQ(store.getInt(Kills.name), 0);  // another kind does not see it
}

TEST(PersistentKeys, PositionsRoundTripThroughTheirTextForm) {
    EXPECT_EQ(positionToText({263.4446f, 26.54842f}), "263.4446=26.54842");
    // The text keeps seven significant digits, so 12345678 is written as 1.234568e+07, which reads
    // back as 12345680.
    EXPECT_EQ(positionToText({-0.5f, 12345678.0f}), "-0.5=1.234568e+07");
    struct Case {
        const char* text;
        bool ok;
        float x, y;
    };
    // A refused text has a second "=", a missing or unreadable number, nothing at all, or a value
    // that is not finite; the x and y of those rows are never compared.
    const Case cases[] = {
        {"263.4446=26.54842", true, 263.4446f, 26.54842f},
        {"263,4446=26,54842", true, 263.4446f, 26.54842f},  // written where "," is the separator
        {"-1=2", true, -1, 2},
        {"1.5e2=-3", true, 150, -3},
        {"1=2=3", false, 0, 0},
        {"=2", false, 0, 0},
        {"abc=1", false, 0, 0},
        {"", false, 0, 0},
        {"nan=1", false, 0, 0},
    };
    for (const Case& c : cases) {
        auto p = positionFromText(c.text);
        EXPECT_EQ(p.has_value(), c.ok) << c.text;
        // A refused text gives no value to read, so the coordinates are compared only where there
        // is one and the row expects it.
        if (p && c.ok) {
            EXPECT_FLOAT_EQ(p->x, c.x) << c.text;
            EXPECT_FLOAT_EQ(p->y, c.y) << c.text;
        }
    }
}
