// How a run ends: where its output goes, and that progress is saved (or the failure reported) on every
// way out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/App.h"
#include "app/OutputFile.h"
#include "tests/app/RunProgram.h"
#include "tests/support/TempDir.h"

using testing_support::TempDir;
namespace fs = std::filesystem;

using app_tests::run;

namespace {

// Reads the bytes unchanged into one string. A file that cannot be opened gives empty text, so the
// comparisons and searches below work on that instead of throwing.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Every kind of target is tried in one folder, so the count of entries at the end covers the
// leftovers of all the writes before it.
TEST(OutputFile, ReplacesOnlyRegularFilesAndWritesStraightToAnythingElse) {
    TempDir dir;
    std::string error;

    // A new file, then the same path replaced.
    fs::path file = dir.path() / "dump.json";
    ASSERT_TRUE(bramko::writeOutputFile(file, "first", error)) << error;
    ASSERT_TRUE(bramko::writeOutputFile(file, "second", error)) << error;
    EXPECT_EQ(readText(file), "second");

    // A temporary name planted beside the target is never followed.
    fs::path victim = dir.write("victim.txt", "keep me");
    // The link has the target's own name plus .tmp and leads to victim.txt. A write that opened
    // that name and followed it would replace "keep me".
    fs::create_symlink(victim, dir.path() / "dump.json.tmp");
    ASSERT_TRUE(bramko::writeOutputFile(file, "third", error)) << error;
    EXPECT_EQ(readText(victim), "keep me");
    EXPECT_EQ(readText(file), "third");

    // A link stays a link: what it points at gets the text.
    fs::path real = dir.write("real.json", "old text that is longer");
    fs::path link = dir.path() / "link.json";
    fs::create_symlink(real, link);
    ASSERT_TRUE(bramko::writeOutputFile(link, "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readText(real), "new");

    // A FIFO (as /dev/stdout often is) is written into and stays a FIFO.
    fs::path fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The read end has to be open first: opening a FIFO for writing normally waits for a reader,
    // and one thread plays both sides here. O_NONBLOCK lets the reader open before there is a
    // writer. The short text fits in the pipe's buffer and waits there for the read below.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(bramko::writeOutputFile(fifo, "through the pipe", error)) << error;
    char buf[64] = {};
    ssize_t n = ::read(reader, buf, sizeof buf - 1);
    ::close(reader);
    // read returns -1 on failure; using 0 then keeps it from turning into a huge unsigned length.
    EXPECT_EQ(std::string(buf, n > 0 ? std::size_t(n) : 0), "through the pipe");
    struct stat st {};
    // lstat describes the entry itself, so a link put in the pipe's place would show as well as a
    // regular file.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // "-" is standard output; a folder is refused.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(bramko::writeOutputFile("-", "to stdout\n", error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to stdout\n");
    EXPECT_FALSE(bramko::writeOutputFile(dir.path().string(), "x", error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
    // The six are dump.json, victim.txt, the planted dump.json.tmp, real.json, link.json and pipe.
    // A new entry in this test changes the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 6)
        << "no temporary file is left behind";
}

TEST(Exit, AStoreThatCannotBeSavedFailsTheRun) {
    TempDir dir;
    // A regular file stands where the store's parent folder would be, so nothing can be created
    // beneath it. Unlike a folder without write permission, this also stops root.
    dir.write("not-a-folder", "x");
    testing::internal::CaptureStderr();
    int rc = run({"--headless", "--scene", "Scene1", "--frames", "3", "--prefs",
                  (dir.path() / "not-a-folder" / "p").string()});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("progress could not be saved"), std::string::npos) << err;
}

TEST(Exit, ATimelineErrorStillSavesProgress) {
    TempDir dir;
    // The call falls in frame 5 of 10, so the run has already played some frames when it fails on
    // the object it cannot find.
    auto input = dir.write(
        "input.json",
        R"({"events": [{"frame": 5, "call": {"object": "Nobody", "component": "Skarn", "op": "Jump"}}]})");
    fs::path prefs = dir.path() / "prefs";
    testing::internal::CaptureStderr();
    int rc = run({"--headless", "--scene", "Scene1", "--frames", "10", "--input", input.string(), "--prefs",
                  prefs.string()});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    EXPECT_NE(readText(prefs / "prefs.json").find("\"Volume\""), std::string::npos)
        << "the first level sets the volume as it starts; that must reach the file";
}

TEST(Exit, SigtermEndsAHeadlessRunBetweenFramesAndSaves) {
    TempDir dir;
    fs::path prefs = dir.path() / "prefs";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it neither goes on to the remaining tests nor runs exit
    // handlers and flushes stdio buffers copied from the parent.
    if (child == 0) {
        ::_exit(run({"--headless", "--seconds", "100000", "--prefs", prefs.string()}));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // well into the frame loop
    ::kill(child, SIGTERM);
    int status = 0;
    // This waits without a time limit, and the child was asked for 100000 seconds, so the test
    // depends on the signal to end it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending the run";
    // SIGTERM is 15, so the code is 143, the one shells report for a process that died of that
    // signal. The check above tells the two cases apart.
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_TRUE(fs::exists(prefs / "prefs.json"));
}

TEST(CommandLine, NumbersOutOfRangeAreRefusedBeforeAnythingRuns) {
    // The two frame counts fail for different reasons: 99999999999999999999 is too large even for
    // 64 bits, while 2000000000000 fits there and needs an explicit limit. Likewise 1e300 is a
    // valid double and still out of range.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--seconds", "1e300"}, "--seconds takes a number of seconds from 0 to"},
        {{"--headless", "--seconds", "-1"}, "--seconds takes"},
        {{"--headless", "--frames", "99999999999999999999"}, "--frames takes a whole number"},
        {{"--headless", "--frames", "2000000000000"}, "--frames takes a whole number"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        int rc = run(c.args);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, 1) << c.args.back();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST(CommandLine, ResetForgetsTheStoredProgress) {
    TempDir dir;
    fs::path prefs = dir.path() / "prefs";
    dir.write("prefs/prefs.json",
              R"({"format": "bramko-store", "version": 1, "values": {"Level": {"string": "Scene1"}}})");
    ASSERT_EQ(run({"--headless", "--frames", "2", "--reset", "--prefs", prefs.string()}), 0);
    // The key itself must be gone from the file, not merely hold another value.
    EXPECT_EQ(readText(prefs / "prefs.json").find("\"Level\""), std::string::npos);
}
