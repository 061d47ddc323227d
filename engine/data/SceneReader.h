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

/// One load (a scene file, or a prefab's template) may make at most this many objects, so that a few
/// small prefabs that nest each other cannot fill the memory.
inline constexpr std::size_t kMaxObjectsPerLoad = 100'000;

/// A section of project.json that a module reads; `read` reports every problem of the section.
struct ProjectSection {
    std::string name;
    std::function<void(const JsonNode& section, Diagnostics& diag)> read;
};

/// Reads content/project.json: the build list (each scene must exist as a file), the startup scene and
/// the raw settings. Each of `sections` that the file holds is read once, with its places; any other
/// top-level key is an error.
bool readProjectSettings(const std::filesystem::path& contentRoot, ProjectSettings& out, Diagnostics& diag,
                         const std::vector<ProjectSection>& sections = {});

/// A section of the world's project settings as a tree, for a module that reads it at run time; null
/// when the settings have no such section. Its places are of no file: the settings were checked with
/// their places when they were read, so problems here are logged by their path (logSectionProblems).
std::shared_ptr<const JsonNode> projectSection(const ProjectSettings& project, std::string_view name);
/// Logs each problem as "project.json: <path>: <message>".
void logSectionProblems(const Diagnostics& diag);

/// Makes the world read its scenes from contentRoot/scenes and its prefabs from contentRoot/resources.
/// A strict world (validate) also fails a load on what asset loaders only log (missing sounds, pictures
/// drawn as placeholders).
void installContent(World& world, const std::filesystem::path& contentRoot, bool strict = false);

/// A kind of asset file for validate: every file under contentRoot/folder whose name ends in suffix is
/// loaded by `load` with its name relative to contentRoot/folder, without the suffix.
struct ContentKind {
    std::string folder;
    std::string suffix;
    std::function<std::shared_ptr<Asset>(World&, const std::string& name, std::string& error)> load;
};

/// Reads the project settings and every scene, prefab and file of `kinds` under contentRoot, each into
/// a scratch world made by makeWorld, collecting every error of every file once.
Diagnostics validateContent(const std::filesystem::path& contentRoot,
                            const std::function<std::unique_ptr<World>()>& makeWorld,
                            const std::vector<ProjectSection>& sections = {},
                            const std::vector<ContentKind>& kinds = {});

/// The world as JSON: frame count, game time, scene, every object with its components' fields, and
/// the persistent store.
Json dumpWorld(World& world);

}  // namespace engine::data
