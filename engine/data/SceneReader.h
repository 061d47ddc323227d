#pragma once
// Reading scenes, prefabs and the project settings from content/.
//
// An object in a scene or prefab file:
//   {"name": "Hero", "tag": "Player", "layer": 8, "active": true,
//    "transform": {"position": [0, 1], "rotation": 0, "scale": [1, 1]},
//    "components": [{"type": "Skarn", "enabled": true, "moveSpeed": 10}],
//    "children": [ ...objects... ]}
// or an instance of a prefab with overrides:
//   {"prefab": "Bramko", "name": "Hero", "transform": {...},
//    "overrides": [{"object": "Gun", "component": "FireScript2D", "fields": {"fireRate": 0.3}}],
//    "components": [...added to the root...], "children": [...added to the root...]}
// A scene file is {"objects": [...]}; a prefab file (resources/<name>.prefab.json) is one object.
// References are {"ref": "Path/From/Root"} (in a prefab, the path is from the prefab's root; "" is the
// root itself), optionally with "component": "Type"; a field of object type may also name a prefab
// as {"prefab": "Name"}.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Diagnostics.h"

namespace engine::data {

/// A component that brings more of its scene from a file of its own (a level's Tiled map). While its
/// scene file is read, once every object of that file exists and before references are resolved, the
/// reader calls readWithScene: objects it adds to the scene can be named by the scene's references, and
/// its errors fail the load with the scene's own.
class ReadsWithScene {
public:
    virtual ~ReadsWithScene() = default;
    virtual void readWithScene(World& world, Scene& scene, Diagnostics& diag) = 0;
};

/// Reads content/project.json: the build list, the startup scene and the raw settings.
bool readProjectSettings(const std::filesystem::path& contentRoot, ProjectSettings& out, Diagnostics& diag);

/// Makes the world read its scenes from contentRoot/scenes and its prefabs from contentRoot/resources.
void installContent(World& world, const std::filesystem::path& contentRoot);

/// Reads every scene and prefab under contentRoot into a scratch world made by makeWorld, collecting
/// every error of every file.
Diagnostics validateContent(const std::filesystem::path& contentRoot,
                            const std::function<std::unique_ptr<World>()>& makeWorld);

/// The world as JSON: frame count, game time, scene, every object with its components' fields, and
/// the persistent store.
Json dumpWorld(World& world);

}  // namespace engine::data
