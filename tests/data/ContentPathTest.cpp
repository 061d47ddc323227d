/*
 * Checks how a resource name becomes a path inside a content folder and how such a file is read as
 * text. The fixture builds a fresh folder tree on disk before each test and removes it afterwards,
 * since symbolic links, directories and file sizes have to be real for these checks. The tests
 * then pass names to resolveContentPath and paths to readTextFile. Both return an empty optional
 * on failure and write the reason to an error string, whose exact text is compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/data/ContentPath.h"

namespace engine::data {
namespace {

namespace fs = std::filesystem;

// A content folder with a neighbour outside it, and symbolic links that stay in or lead out.
class ContentPathTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep the folders of tests running at the same time
        // apart.
        base_ =
            fs::temp_directory_path() / ("bramko-content-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what a run that stopped before TearDown may have left; a leftover link would make
        // the symlink calls below fail.
        fs::remove_all(base_);
        resources_ = base_ / "content" / "resources";
        fs::create_directories(resources_ / "Enemies");
        fs::create_directories(base_ / "outside");
        write(resources_ / "Enemies" / "Dog.json", "{}");
        write(base_ / "outside" / "secret.json", "secret");
        // A link's relative target starts from the folder that holds the link, so from
        // content/resources this leads to base_/outside.
        fs::create_directory_symlink("../../outside", resources_ / "escape");
        // The link itself ends in ".json", so the name "leak" plus the extension reaches it.
        fs::create_symlink("../../outside/secret.json", resources_ / "leak.json");
        fs::create_directory_symlink("Enemies", resources_ / "inner");
    }
    void TearDown() override { fs::remove_all(base_); }

    static void write(const fs::path& p, std::string_view text) {
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path base_;
    fs::path resources_;
};

TEST_F(ContentPathTest, ResolvesNamesInsideTheFolder) {
    std::string error;
    // The extension may come with a dot or without one, and an empty one adds nothing; these three
    // calls give the same path.
    EXPECT_EQ(resolveContentPath(resources_, "Enemies/Dog", ".json", &error),
              resources_ / "Enemies/Dog.json");
    EXPECT_EQ(resolveContentPath(resources_, "Enemies/Dog", "json", &error), resources_ / "Enemies/Dog.json");
    EXPECT_EQ(resolveContentPath(resources_, "Enemies/Dog.json", "", &error),
              resources_ / "Enemies/Dog.json");
    // A file that does not exist yet is still a fine name; reading it reports the missing file.
    EXPECT_EQ(resolveContentPath(resources_, "Enemies/Cat", ".json", &error),
              resources_ / "Enemies/Cat.json");
    // Links that stay inside are fine, and scene names may hold spaces and brackets.
    EXPECT_EQ(resolveContentPath(resources_, "inner/Dog", ".json", &error), resources_ / "inner/Dog.json");
    EXPECT_EQ(resolveContentPath(resources_, "(9) === Scene3 (BOSS_fly)", ".json", nullptr),
              resources_ / "(9) === Scene3 (BOSS_fly).json");
    // The "./" stays in the result, and paths compare component by component, so the expected
    // value has to hold it too.
    EXPECT_EQ(resolveContentPath(resources_, "./Enemies/Dog", ".json", nullptr),
              resources_ / "./Enemies/Dog.json");
    EXPECT_EQ(error, "");
}

TEST_F(ContentPathTest, RefusesNamesThatLeaveOrAreMalformed) {
    struct Case {
        std::string name;
        std::string message;
    };
    // The names are judged without the extension: "Enemies/.." with it would read
    // "Enemies/...json", which has no ".." component. The name with an embedded zero needs its
    // explicit length of 9, as a string built from the bare literal would stop at "Dog".
    const Case cases[] = {
        {"", "resource path is empty"},
        {"../x", "resource path '../x' leaves the content folder"},
        {"Enemies/../../x", "resource path 'Enemies/../../x' leaves the content folder"},
        {"Enemies/..", "resource path 'Enemies/..' leaves the content folder"},
        {"..", "resource path '..' leaves the content folder"},
        {"/etc/passwd", "resource path '/etc/passwd' is absolute"},
        {"Enemies\\Dog", "resource path 'Enemies\\Dog' contains a backslash (use '/')"},
        {"..\\x", "resource path '..\\x' contains a backslash (use '/')"},
        {"Dog\x01", "resource path 'Dog\\x01' contains a control character"},
        {std::string("Dog\0.json", 9), "resource path 'Dog\\x00.json' contains a control character"},
        {"Enemies//Dog", "resource path 'Enemies//Dog' has an empty component"},
        {"Enemies/", "resource path 'Enemies/' has an empty component"},
        {"escape/secret",
         "resource path 'escape/secret' leaves the content folder (through a symbolic link)"},
        {"leak", "resource path 'leak' leaves the content folder (through a symbolic link)"},
        {"escape/missing/deeper",
         "resource path 'escape/missing/deeper' leaves the content folder (through a "
         "symbolic link)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(resolveContentPath(resources_, c.name, ".json", &error), std::nullopt) << c.name;
        EXPECT_EQ(error, c.message);
        // A null error pointer drops the message but must not change the refusal.
        EXPECT_EQ(resolveContentPath(resources_, c.name, ".json", nullptr), std::nullopt) << c.name;
    }
}

TEST_F(ContentPathTest, NamesTheKindOfNameAndAMissingRoot) {
    std::string error;
    // The last argument replaces "resource path" at the start of the message.
    EXPECT_FALSE(resolveContentPath(resources_, "../Menu", ".json", &error, "scene name"));
    EXPECT_EQ(error, "scene name '../Menu' leaves the content folder");
    EXPECT_FALSE(resolveContentPath(base_ / "nowhere", "Dog", ".json", &error));
    EXPECT_EQ(error, "content folder '" + (base_ / "nowhere").string() +
                         "' cannot be opened: No such file or directory");
}

TEST_F(ContentPathTest, ReadsWholeFilesWithClearErrors) {
    std::string error;
    EXPECT_EQ(readTextFile(resources_ / "Enemies/Dog.json", &error), "{}");
    // Through a link that stays inside, reading works like any file.
    EXPECT_EQ(readTextFile(resources_ / "inner/Dog.json", &error), "{}");

    const fs::path missing = resources_ / "Enemies/Cat.json";
    EXPECT_EQ(readTextFile(missing, &error), std::nullopt);
    EXPECT_EQ(error, "'" + missing.string() + "' does not exist");
    EXPECT_EQ(readTextFile(resources_ / "Enemies", &error), std::nullopt);
    EXPECT_EQ(error, "'" + (resources_ / "Enemies").string() + "' is a directory");
    // A device is neither a directory nor a regular file, and gets its own message.
    EXPECT_EQ(readTextFile("/dev/null", &error), std::nullopt);
    EXPECT_EQ(error, "'/dev/null' is not a regular file");

    const fs::path five = base_ / "five.txt";
    write(five, "12345");
    // The limit is inclusive: 5 bytes pass with a limit of 5 and fail with 4.
    EXPECT_EQ(readTextFile(five, &error, 5), "12345");
    EXPECT_EQ(readTextFile(five, &error, 4), std::nullopt);
    EXPECT_EQ(error, "'" + five.string() + "' is larger than 4 bytes");

    // A sparse file just past the default limit costs no disk and is refused before reading.
    const fs::path big = base_ / "big.json";
    write(big, "");
    fs::resize_file(big, kMaxContentFileBytes + 1);
    EXPECT_EQ(readTextFile(big, &error), std::nullopt);
    EXPECT_EQ(error, "'" + big.string() + "' is larger than 64 MiB");
}

}  // namespace
}  // namespace engine::data
