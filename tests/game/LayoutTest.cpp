// The game's folders depend on one another in one direction only, and every component class in
// them is registered under its own name, so a missing line in the list shows here rather than as an
// unknown type in a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/core/Registry.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(BRAMKO_SOURCE_DIR) / "game";

std::vector<std::string> folders() {
    std::vector<std::string> out;
    std::stringstream list(BRAMKO_GAME_FOLDERS);
    for (std::string f; std::getline(list, f, ',');) out.push_back(f);
    return out;
}

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every .h and .cpp under game/ except the framework, which is a module of its own.
std::vector<fs::path> gameFiles() {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(kGame)) {
        fs::path rel = fs::relative(e.path(), kGame);
        if (!e.is_regular_file() || *rel.begin() == "framework") continue;
        if (e.path().extension() == ".h" || e.path().extension() == ".cpp") out.push_back(e.path());
    }
    return out;
}

}  // namespace

TEST(GameLayout, AFolderIncludesOnlyItselfAndTheFoldersBeforeIt) {
    std::vector<std::string> order = folders();
    auto rank = [&](const std::string& f) {
        return std::find(order.begin(), order.end(), f) - order.begin();
    };
    const std::regex include(R"re(#include\s+"game/([^/"]+)/)re");
    int checked = 0;
    for (const fs::path& file : gameFiles()) {
        fs::path rel = fs::relative(file, kGame);
        if (rel.has_parent_path() == false) continue;  // game/GameModule.h sits above the folders
        std::string own = rel.begin()->string();
        ASSERT_LT(rank(own), std::ptrdiff_t(order.size())) << rel << " is in no known folder";
        std::string text = read(file);
        for (std::sregex_iterator m(text.begin(), text.end(), include), end; m != end; ++m) {
            std::string used = (*m)[1];
            if (used == "framework") continue;
            EXPECT_LE(rank(used), rank(own)) << rel << " includes game/" << used << "/";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no includes found under " << kGame;
}

TEST(GameLayout, EveryComponentFileIsRegisteredUnderItsClassName) {
    engine::Registry r;
    bramko::registerAllTypes(r);
    std::vector<std::string> classes;
    for (const fs::path& file : gameFiles()) {
        if (file.extension() != ".h" || read(file).find("static void registerType(") == std::string::npos)
            continue;
        std::string name = file.stem().string();
        classes.push_back(name);
        const engine::TypeInfo* t = r.find(name);
        EXPECT_TRUE(t && t->module == "game") << fs::relative(file, kGame) << ": " << name
                                              << " is not registered; add it to game/CMakeLists.txt";
    }
    // And the other way: nothing is registered as the game's without a file pair of its name.
    for (const auto& t : r.types()) {
        if (t->module != "game") continue;
        EXPECT_NE(std::find(classes.begin(), classes.end(), t->name), classes.end())
            << t->name << " has no header of its name under game/";
    }
}
