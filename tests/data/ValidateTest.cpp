// `bramko validate` on the shipped content with one fault planted per case: every kind of file a run
// loads, each fault reported once, at its file, line and column, and the exit code 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that line ends stay as they are on disk. A file that cannot be opened
// gives an empty string, which the JSON parser then rejects with an exception.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of the shipped content to plant faults in.
struct Content {
    // Must stay before root, whose initial value is computed from it; members are initialised in
    // the order they are declared.
    testing_support::TempDir dir;
    fs::path root = dir.path() / "content";
    // Each case works on its own full copy, so a planted fault cannot reach the source folder or
    // another case.
    Content() { fs::copy(fs::path(BRAMKO_SOURCE_DIR) / "content", root, fs::copy_options::recursive); }
    // Paths are relative to the content folder; an existing file of that name is replaced.
    void write(const std::string& rel, const std::string& text) const { dir.write("content/" + rel, text); }
    // Changes project.json as data; its layout changes too, so cases check the place, not its numbers.
    void editProject(const std::function<void(nlohmann::json&)>& edit) const {
        auto j = nlohmann::json::parse(readAll(root / "project.json"));
        edit(j);
        write("project.json", j.dump(2));
    }
};

// The header of a PNG that claims a picture of width x height; nothing after it is needed to be refused.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The eight-byte signature that PNG files begin with.
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // PNG stores its integers with the highest byte first: 15000 is 0x3A98 and becomes the bytes
    // 00 00 3A 98.
    auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xff);
    };
    // The length of the IHDR data: four bytes each for width and height, and five for the format,
    // make 13.
    be32(13);
    s += "IHDR";
    be32(width);
    be32(height);
    // The length is given because the bytes include zeros, at which a plain C string would end.
    s += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    be32(0);                                      // the checksum is not checked from the header
    return s;
}

// Brackets with nothing inside: nested(2) gives "[[]]". This is valid JSON at any depth, so only a
// depth limit can refuse it.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A chain of prefabs, each holding ten of the one before: a few hundred bytes that ask for millions of
// objects.
void prefabChain(const Content& c, int levels) {
    // The chain starts with a single object. Each further level makes one object of its own plus
    // ten copies of the level below, so the totals run 1, 11, 111, 1111, 11111, 111111 for Chain0
    // to Chain5.
    c.write("resources/Chain0.prefab.json", R"({"name": "Leaf"})");
    for (int i = 1; i <= levels; ++i) {
        std::string kids;
        for (int k = 0; k < 10; ++k)
            kids += std::string(k ? ", " : "") + "{\"prefab\": \"Chain" + std::to_string(i - 1) + "\"}";
        c.write("resources/Chain" + std::to_string(i) + ".prefab.json",
                "{\"name\": \"C\", \"children\": [" + kids + "]}");
    }
}

// One planted fault and the single error it must cause. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits and underscores.
struct Case {
    const char* name;
    // Gets the fresh copy of the content and changes its files; it runs before the validation.
    std::function<void(const Content&)> plant;
    const char* file;    // where the message must point, relative to the content folder
    const char* says;    // part of the message
    bool placed = true;  // false for files with no lines (a broken sound)
};

// GoogleTest prints a parameter through this operator; without it, a failure would show the raw
// bytes of the struct. It is in the same namespace as Case so that the lookup finds it.
std::ostream& operator<<(std::ostream& o, const Case& c) { return o << c.name; }

// A scene of its own with the given objects, so each case's place is plain.
std::function<void(const Content&)> scene(std::string objects) {
    return [objects](const Content& c) {
        // The scene is not added to the build list, so the cases that use it also need unlisted
        // scenes to be validated.
        c.write("scenes/Planted.json", "{\"objects\": [\n" + objects + "\n]}");
    };
}

// Plants a whole file as given, either new or in place of a shipped one such as maps/Scene1.json.
std::function<void(const Content&)> file(std::string rel, std::string text) {
    return [rel, text](const Content& c) { c.write(rel, text); };
}

// Changes the first level's Tiled map as data.
std::function<void(const Content&)> editMap(std::function<void(nlohmann::json&)> edit) {
    // Parsing and writing back changes the layout of the map, so cases built on this can require
    // that a line is given, but not which one.
    return [edit](const Content& c) {
        auto j = nlohmann::json::parse(readAll(c.root / "maps/Scene1.json"));
        edit(j);
        c.write("maps/Scene1.json", j.dump(1));
    };
}

std::function<void(const Content&)> editMapObject(std::string name,
                                                  std::function<void(nlohmann::json&)> edit) {
    // Goes through the top-level layers, skips those without objects and edits each object of that
    // name. If none matches, the map is written back with no fault in it, and the case fails
    // because it finds no error.
    return editMap([name, edit](nlohmann::json& m) {
        for (auto& layer : m["layers"])
            if (layer.contains("objects"))
                for (auto& o : layer["objects"])
                    if (o.value("name", "") == name) edit(o);
    });
}

// Each entry must cause exactly one error in content that is otherwise valid. A fault that makes
// other files fail as well, such as a broken map that scenes refer to, therefore also checks that
// the follow-up errors are held back.
const Case kCases[] = {
    // project.json
    {"BuildListNamesAMissingScene",
     [](const Content& c) { c.editProject([](auto& j) { j["buildList"].push_back("Nowhere"); }); },
     "project.json", "scene 'Nowhere' does not exist"},
    {"BuildListNamesAFolder",
     [](const Content& c) {
         // A folder with the name of a scene file: the path exists, so a test for existence alone
         // would accept it.
         fs::create_directories(c.root / "scenes/Folder.json");
         c.editProject([](auto& j) { j["buildList"].push_back("Folder"); });
     },
     "project.json", "scene 'Folder' is a folder"},
    {"StartupSceneOutsideTheBuildList",
     [](const Content& c) { c.editProject([](auto& j) { j["startupScene"] = "Scene2"; }); }, "project.json",
     "startup scene 'Scene2' is not in the build list"},
    {"BuildListIsNotAList",
     [](const Content& c) { c.editProject([](auto& j) { j["buildList"] = "Scene1"; }); }, "project.json",
     "expected a list of scene names, found a string"},

    {"UnknownSection",
     [](const Content& c) { c.editProject([](auto& j) { j["physcs"] = nlohmann::json::object(); }); },
     "project.json", "project settings have no section 'physcs' (did you mean 'physics'?)"},
    {"PhysicsGravityNotAVector",
     [](const Content& c) { c.editProject([](auto& j) {
                                // nlohmann::json reads the double braces as an object with one
                                // member, gravity. The whole physics section is replaced by it.
                                j["physics"] = {{"gravity", "down"}};
                            }); },
     "project.json", "gravity is [x, y], found a string"},
    {"PhysicsUnknownLayer",
     [](const Content& c) {
         c.editProject([](auto& j) {
             // Parsed from text because nested braces would not do: nlohmann::json takes a list of
             // pairs that start with a string for an object, and here a list of lists is needed.
             j["physics"] = nlohmann::json::parse(R"({"ignore": [["Default", "Nowhere"]]})");
         });
     },
     "project.json", "unknown layer 'Nowhere'"},
    {"InputUnknownKey",
     [](const Content& c) {
         // Swaps one key name deep in the input section and leaves the other bindings as they are.
         c.editProject([](auto& j) { j["input"]["buttons"]["Jump"]["keys"][0] = "Spcae"; });
     },
     "project.json", "unknown key 'Spcae' (did you mean 'Space'?)"},
    {"ScreenWidthBelowOne",
     [](const Content& c) { c.editProject([](auto& j) { j["screen"]["width"] = -5; }); }, "project.json",
     "width is a whole number of pixels from 1 to 65535, found -5"},
    {"QualityDefaultOutOfRange",
     [](const Content& c) { c.editProject([](auto& j) { j["quality"]["default"] = 99; }); }, "project.json",
     "default is the number of one of the levels"},
    {"RenderSortingLayersNotAList",
     [](const Content& c) { c.editProject([](auto& j) { j["render"]["sortingLayers"] = "Default"; }); },
     "project.json", "sortingLayers is a list of layer names"},

    // scenes
    {"SceneSyntaxError", file("scenes/Planted.json", "{\"objects\": [\n  {\"name\": \"A\"},\n]}"),
     "scenes/Planted.json", "expected a value"},
    {"SceneNestedAMillionDeep", file("scenes/Planted.json", nested(1000000)), "scenes/Planted.json", "nest"},
    {"SceneMisspeltField", scene(R"({"name": "A", "components": [{"type": "Body", "gravityScal": 1}]})"),
     "scenes/Planted.json", "Body has no field 'gravityScal' (did you mean 'gravityScale'?)"},
    {"SceneUnknownComponentType", scene(R"({"name": "A", "components": [{"type": "Bodyy"}]})"),
     "scenes/Planted.json", "there is no component type 'Bodyy' (did you mean 'Body'?)"},
    {"SceneWrongTypedField",
     scene(R"({"name": "A", "components": [{"type": "Body", "gravityScale": "big"}]})"),
     "scenes/Planted.json", "Body.gravityScale: expected a number, found a string"},
    {"SceneSetterRefusesAValue", scene(R"({"name": "A", "components": [{"type": "Body", "mass": -1}]})"),
     "scenes/Planted.json", "Body.mass: -1 was refused"},
    {"SceneLayerOutOfRange", scene(R"({"name": "A", "layer": 40})"), "scenes/Planted.json",
     "layer 40 is outside 0..31"},
    {"SceneReferenceNamesNoObject",
     scene(R"({"name": "A", "components": [{"type": "VideoPlayer", "target": {"ref": "Nobody"}}]})"),
     "scenes/Planted.json", "reference 'Nobody' names no object"},
    {"SceneNamesAMissingPrefab", scene(R"({"prefab": "Nothing"})"), "scenes/Planted.json",
     "resource 'Nothing' does not exist"},
    {"SceneNamesAMissingSound",
     scene(R"({"name": "A", "components": [{"type": "AudioSource", "clip": "audio/nothing"}]})"),
     "scenes/Planted.json", "AudioSource.clip: sound 'audio/nothing': no file"},

    // prefabs
    {"PrefabSyntaxError", file("resources/Planted.prefab.json", "{\"name\": \"P\",, }"),
     "resources/Planted.prefab.json", "expected"},
    {"PrefabSetterRefusesAValue",
     file("resources/Planted.prefab.json", R"({"name": "P", "components": [{"type": "Body", "mass": -1}]})"),
     "resources/Planted.prefab.json", "Body.mass: -1 was refused"},
    {"PrefabOverrideNamesNoObject",
     file("resources/Planted.prefab.json",
          R"({"prefab": "Paper", "overrides": [{"object": "Nope", "component": "Body", "fields": {}}]})"),
     "resources/Planted.prefab.json", "has no object 'Nope'"},
    {"BrokenPrefabNamedNineTimesIsReportedOnce",
     [](const Content& c) {
         // The prefab is broken by its component type, and nine instances of it follow. Each
         // instance also refers to an object inside itself that cannot be found. Still just one
         // error may come out, at the prefab: neither the further uses nor the nine references may
         // add their own.
         c.write("resources/Planted.prefab.json", R"({"name": "P", "components": [{"type": "Bodyy"}]})");
         std::string objects;
         // Makes P0 to P8, each with a reference to its own "/Inside" path, so the references
         // differ and could not be merged merely for having the same text.
         for (int i = 0; i < 9; ++i)
             objects += std::string(i ? ",\n" : "") + R"({"prefab": "Planted", "name": "P)" +
                        std::to_string(i) +
                        R"(", "components": [{"type": "VideoPlayer", "target": {"ref": "P)" +
                        std::to_string(i) + R"(/Inside"}}]})";
         c.write("scenes/Planted.json", "{\"objects\": [\n" + objects + "\n]}");
     },
     "resources/Planted.prefab.json", "there is no component type 'Bodyy'"},
    {"PrefabsThatNestTooMuch", [](const Content& c) { prefabChain(c, 6); }, "resources/Chain5.prefab.json",
     "reading this file would make more than 100000 objects"},

    // animation controllers
    {"ControllerUnknownKey", file("resources/Planted.controller.json", R"({"paramters": [],
  "states": [{"name": "idle", "sheet": "sprites/bear", "frames": ["idle_0"]}]})"),
     "resources/Planted.controller.json", "controllers have no key 'paramters' (did you mean 'parameters'?)"},
    {"ControllerNestedAMillionDeep", file("resources/Planted.controller.json", nested(1000000)),
     "resources/Planted.controller.json", "nest"},
    {"ControllerTransitionToNoState",
     file("resources/Planted.controller.json", R"({"states": [{"name": "idle", "sheet": "sprites/bear",
  "frames": ["idle_0"]}], "transitions": [{"from": "idle", "to": "idel", "hasExitTime": true}]})"),
     "resources/Planted.controller.json", "no state 'idel' (did you mean 'idle'?)"},
    {"ControllerFrameTheSheetLacks",
     file("resources/Planted.controller.json",
          R"({"states": [{"name": "idle", "sheet": "sprites/bear", "frames": ["no_such_frame"]}]})"),
     "resources/Planted.controller.json", "has no frame 'no_such_frame'"},
    {"ControllerParameterOfNoType",
     file("resources/Planted.controller.json", R"({"parameters": [{"name": "run", "type": "boolean"}],
  "states": [{"name": "idle", "sheet": "sprites/bear", "frames": ["idle_0"]}]})"),
     "resources/Planted.controller.json", "unknown parameter type 'boolean'"},

    // sprite sheets and pictures
    {"SheetWrongTypedField",
     file("sprites/planted.sprite.json", R"({"texture": "bear.png", "pixelsPerUnit": "big", "frames": {}})"),
     "sprites/planted.sprite.json", "pixelsPerUnit: expected a number, found a string"},
    {"SheetFrameOutsideThePicture",
     file("sprites/planted.sprite.json",
          R"({"texture": "bear.png", "frames": {"a": {"rect": [0, 0, 9999, 8]}}})"),
     "sprites/planted.sprite.json", "frame 'a' [0, 0, 9999, 8] lies outside"},
    {"SheetRectOfThreeNumbers",
     file("sprites/planted.sprite.json", R"({"texture": "bear.png", "frames": {"a": {"rect": [0, 0, 8]}}})"),
     "sprites/planted.sprite.json", "\"rect\" is [x, y, width, height] in pixels, found 3 numbers"},
    {"SheetPictureMissing",
     file("sprites/planted.sprite.json",
          R"({"texture": "gone.png", "frames": {"a": {"rect": [0, 0, 8, 8]}}})"),
     "sprites/planted.sprite.json", "gone.png"},
    {"SheetPictureCorrupt",
     [](const Content& c) {
         // The picture is what is broken, but the error is expected at the sheet that names it,
         // since the sheet has lines to point at.
         c.write("sprites/planted.png", "not a picture at all");
         c.write("sprites/planted.sprite.json", R"({"texture": "planted.png", "frames": {}})");
     },
     "sprites/planted.sprite.json", "cannot read the image"},
    {"SheetPictureTooLarge",
     [](const Content& c) {
         // The file ends after the header, so the size has to be refused before the pixels are
         // decoded. At four bytes per pixel, 15000 x 15000 would take 900 million bytes.
         c.write("sprites/planted.png", pngHeader(15000, 15000));
         c.write("sprites/planted.sprite.json", R"({"texture": "planted.png", "frames": {}})");
     },
     "sprites/planted.sprite.json", "the picture is 15000 x 15000 pixels"},

    // sounds, mixers, videos
    {"SoundAliasToNoFile", file("resources/planted.sound.json", R"({"file": "audio/gone"})"),
     "resources/planted.sound.json", "no sound file 'audio/gone'"},
    {"SoundAliasWrongType", file("resources/planted.sound.json", R"({"file": 3})"),
     "resources/planted.sound.json", "file: expected a string, found a number"},
    {"SoundFileCorrupt", file("audio/planted.wav", "RIFF but nothing else"), "audio/planted.wav",
     "planted.wav", false},
    {"MixerNegativeVolume",
     file("resources/planted.mixer.json", R"({"groups": [{"name": "M", "volume": -1}]})"),
     "resources/planted.mixer.json", "\"volume\" is a number from 0"},
    {"VideoLengthNotANumber", file("resources/planted.video.json", R"({"length": "long"})"),
     "resources/planted.video.json", "length: expected a number, found a string"},

    // Tiled maps: the level's own errors, and none of the scene's references into the missing level
    {"MapTooWide", editMap([](auto& m) { m["width"] = 50000; }), "maps/Scene1.json", "50000 is outside"},
    {"MapSyntaxError", file("maps/Scene1.json", "{\"width\": 10,, }"), "maps/Scene1.json",
     "maps/Scene1.json:1:"},
    {"MapObjectOfNoKnownClass", editMapObject("Paper 1", [](auto& o) { o["type"] = "Papr"; }),
     "maps/Scene1.json", "Papr"},
    {"MapPropertyNamesNoField",
     editMapObject("Paper 1",
                   [](auto& o) {
                       // A map property is written as the component, a dot and the field. Only the
                       // field part is misspelt, so the suggestion is a field of Paper.
                       o["properties"] = nlohmann::json::parse(R"([{"name": "Paper.healt", "type": "int",
                                                                   "value": 2}])");
                   }),
     "maps/Scene1.json", "did you mean 'health'?"},
};

// Holds nothing itself; the set-up is done in the test body from the Case.
class PlantedFault : public ::testing::TestWithParam<Case> {};

// Plants the fault, validates the folder through the library call and checks the one error, then
// repeats the run through the command's entry point for its exit code.
TEST_P(PlantedFault, IsReportedOnceAtItsPlace) {
    const Case& c = GetParam();
    Content content;
    c.plant(content);
    auto diag = bramko::validateFolder(content.root);
    // ASSERT, because front() below needs an item. The full report is printed, so an extra error
    // shows up by its text.
    ASSERT_EQ(diag.errorCount(), 1u) << diag.format();
    const auto& d = diag.items().front();
    std::string text = d.format();
    // Both paths are normalised as text first, so that differences such as "./" or doubled
    // separators do not matter.
    EXPECT_EQ(fs::path(d.file).lexically_normal(), (content.root / c.file).lexically_normal()) << text;
    if (c.placed) {
        // Lines start at 1, so anything above 0 means a place was given. The number itself is left
        // open because edited files are laid out anew.
        EXPECT_GT(d.line, 0) << text;
    }
    EXPECT_NE(text.find(c.says), std::string::npos) << text;

    // The fault is still in the folder, so the command sees the same content as the call above.
    bramko::Options o;
    o.mode = bramko::Options::Mode::Validate;
    o.content = content.root.string();
    EXPECT_EQ(bramko::runValidate(o), 1);
}

// Takes the test names from the cases instead of running numbers, so a failure names its fault.
// The outer param is GoogleTest's wrapper, the inner one the Case.
INSTANTIATE_TEST_SUITE_P(Content, PlantedFault, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The ground the planted cases stand on: if the shipped content had an error of its own, their
// count of exactly one would fail as well. It reads the source folder directly, since nothing is
// changed.
TEST(Validate, ShippedContentIsValid) {
    auto diag = bramko::validateFolder(fs::path(BRAMKO_SOURCE_DIR) / "content");
    EXPECT_FALSE(diag.hasErrors()) << diag.format();
}

}  // namespace
