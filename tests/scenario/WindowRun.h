#pragma once
// Runs the program in its window for a few frames under a virtual display and reads back the last
// frame, for tests that look at what a player sees.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Registry.h"
#include "engine/render/Texture.h"
#include "tests/render/VirtualDisplay.h"
#include "tests/support/TempDir.h"

namespace scenario {

/// Whether a display can be had (a real one or Xvfb); why says what is missing otherwise.
inline bool haveDisplay(std::string& why) {
    auto& display = testing_support::VirtualDisplay::get();
    if (!display.ok()) why = display.why();
    return display.ok();
}

/// The last of `frames` frames of scene (the content folder's startup scene when empty), or null (with
/// a test failure) when the run or the picture failed. input: an input timeline file, when given.
inline std::shared_ptr<engine::render::Texture> screenshot(const std::string& content, int frames,
                                                           const testing_support::TempDir& dir,
                                                           const std::string& scene = {},
                                                           const std::string& input = {}) {
    std::string shot = (dir.path() / "shot.png").string();
    std::vector<std::string> args = {"bramko",
                                     "--content",
                                     content,
                                     "--frames",
                                     std::to_string(frames),
                                     "--screenshot",
                                     shot,
                                     "--prefs",
                                     (dir.path() / "prefs").string()};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    if (!input.empty()) args.insert(args.end(), {"--input", input});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    EXPECT_EQ(bramko::runMain(int(argv.size()), argv.data()), 0);
    std::string error;
    auto t = engine::render::loadTextureFile(shot, false, error);
    EXPECT_TRUE(t) << error;
    return t;
}

/// A copy of the shipped content in dir/content, its project settings changed by edit (the startup
/// scene, the build list); the copy's folder.
inline std::filesystem::path shippedContent(const testing_support::TempDir& dir,
                                            const std::function<void(engine::Json& project)>& edit) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(BRAMKO_SOURCE_DIR) / "content";
    const fs::path content = dir.path() / "content";
    fs::copy(shipped, content, fs::copy_options::recursive);
    std::ifstream in(shipped / "project.json", std::ios::binary);
    engine::Json project = engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    edit(project);
    dir.write("content/project.json", project.dump(1));
    return content;
}

/// The shipped content starting on scene.
inline std::filesystem::path shippedContentStartingOn(const testing_support::TempDir& dir,
                                                      const std::string& scene) {
    return shippedContent(dir, [&](engine::Json& project) { project["startupScene"] = scene; });
}

/// How many pixels of a rectangle (x from the left, y from the top) satisfy test(r, g, b).
template <class F>
int countPixels(const engine::render::Texture& t, int x0, int y0, int x1, int y1, F&& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &t.pixels()[(size_t(y) * size_t(t.width()) + size_t(x)) * 4];
            n += test(int(p[0]), int(p[1]), int(p[2])) ? 1 : 0;
        }
    return n;
}

/// Pixels in the placeholder's magenta anywhere in the picture: a sprite or image that failed to load.
inline int placeholderPixels(const engine::render::Texture& t) {
    return countPixels(t, 0, 0, t.width(), t.height(),
                       [](int r, int g, int b) { return r > 230 && g < 30 && b > 230; });
}

}  // namespace scenario
