/*
 * Builds the content for the localization tests as JSON text and runs a game on it. The helpers
 * nest: TextObject makes one object, SceneWith puts such objects under a canvas, and StorePrefab
 * wraps a list of languages into the store's resource. The world's constructor writes the results
 * to a temporary folder and starts the game there, but loads no scene. A test therefore calls load
 * and then frames before it reads components through on.
 */
#pragma once
// A headless game world on a small content folder written by the test: a project with two scenes,
// and (unless told otherwise) the store's resource with English and Russian tables.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/render/Texture.h"
#include "game/framework/localization/QuelmLocalization.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"

namespace l10ntest {

/// The store's resource: English and Russian texts for "hello" and "bye", a sprite for "logo".
inline std::string StorePrefab(const std::string& languages = "") {
    // A list passed in replaces these tables whole. Some keys are in one language only, bye in
    // English and ru_only in Russian, so a missing key can be tested in both directions.
    std::string list = languages.empty() ? R"([
      {"m_language": "English", "m_localizedStrings": [["hello", "Hello"], ["bye", "Bye"], ["count", "{0} of {1}"],
                                                        ["empty", ""]],
       "m_localizedSprites": [["logo", "sprites/pics#en"]]},
      {"m_language": "Russian", "m_localizedStrings": [["hello", "Привет"], ["ru_only", "Только"]],
       "m_localizedSprites": [["logo", "sprites/pics#ru"]]}])"
                                         : languages;
    return R"({"name": "QuelmLocalizationPrefab", "components": [{"type": "QuelmLocalization",
      "m_nextScene": "Two", "m_stringKeys": ["hello", "bye", "count", "empty", "ru_only"],
      "m_spriteKeys": ["logo"], "m_languages": )" +
           list + "}]}";
}

/// A UI text of `size` at height 100 with a LocalizedString for `key`, on a canvas.
inline std::string TextObject(const std::string& name, const std::string& key, int size) {
    // The text starts as "authored", which tells an untouched text from one the component has
    // filled. Name and key go in unescaped, so a quote or backslash in them would break the JSON.
    return R"({"name": ")" + name + R"(", "transform": {"position": [0, 100]}, "components": [
      {"type": "UiRect", "sizeDelta": [400, 60]}, {"type": "Text", "text": "authored", "fontSize": )" +
           std::to_string(size) + R"(}, {"type": "LocalizedString", "key": ")" + key + R"("}]})";
}

// Both arguments are JSON objects joined by commas, without the outer brackets. The roots stand
// beside the canvas, not under it, and the comma after them is added only when there are some.
inline std::string SceneWith(const std::string& canvasChildren, const std::string& roots = "") {
    return R"({"objects": [)" + (roots.empty() ? std::string() : roots + ",") +
           R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + canvasChildren +
           "]}]}";
}

struct LocalizationWorld {
    // Declared first and so destroyed last: the folder outlives the game that was started on it.
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::GameFixture> game;
    // Optional because the world it is opened on exists only once the constructor has made the
    // game.
    std::optional<engine::World::Scope> scope;

    /// prefab empty: no store resource at all.
    explicit LocalizationWorld(const std::string& sceneOne = SceneWith(""),
                               const std::string& prefab = StorePrefab(),
                               const std::string& sceneTwo = SceneWith("")) {
        dir.write("content/project.json", R"({"buildList": ["One", "Two"], "startupScene": "One"})");
        dir.write("content/scenes/One.json", sceneOne);
        dir.write("content/scenes/Two.json", sceneTwo);
        // The texture is two pixels wide and each frame takes one: en the left, ru the right.
        dir.write("content/sprites/pics.sprite.json",
                  R"({"texture": "pics.png", "pixelsPerUnit": 32, "frames": {
                      "en": {"rect": [0, 0, 1, 1]}, "ru": {"rect": [1, 0, 1, 1]}}})");
        std::string error;
        // Two pixels by one at four bytes each make the 8 bytes.
        engine::render::writePng((dir.path() / "content/sprites/pics.png").string(), 2, 1,
                                 std::vector<std::uint8_t>(8, 255), error);
        if (!prefab.empty()) dir.write("content/resources/QuelmLocalizationPrefab.prefab.json", prefab);
        game = std::make_unique<testing_support::GameFixture>(dir.path() / "content");
        scope.emplace(game->w());
    }
    // Members alone would go in reverse order, the scope first. Resetting by hand ends the game
    // while the scope is still open.
    ~LocalizationWorld() {
        game.reset();
        scope.reset();
    }
    engine::World& w() { return game->w(); }
    engine::Store& store() { return w().store(); }
    void load(const std::string& scene = "One") { game->load(scene); }
    void frames(int n) { game->frames(n); }
    template <class T>
    T& on(const std::string& path) {
        // Throws instead of returning null, so a wrong path or a missing component ends the test
        // with its name.
        T* c = game->obj(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    // Only looks and does not make a store, unlike the static lookups; null until one exists.
    OrvexEngine::Localization::QuelmLocalization* storeObject() {
        return w().findFirst<OrvexEngine::Localization::QuelmLocalization>();
    }
};

}  // namespace l10ntest
