/*
 * Checks a store of ints, floats and strings under text keys, first in memory and then through its
 * file, prefs.json, and the backup beside it. Many of the file tests work in a fresh temporary
 * folder, save with flush(), open a second Store on the same folder and compare what comes back,
 * with a log capture showing which messages were written. Failing saves are produced by FaultyOps,
 * which is handed to the store in place of its plain file operations, while damaged or unreadable
 * files are put in place before the store opens. The last test kills a saving process again and
 * again and expects a whole save in both files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns a folder with a unique name for the length of a test. It cannot be copied, since two owners
// would both remove the same folder.
class TempDir {
public:
    TempDir() {
        // mkdtemp() overwrites the six X characters in place, so it needs a writable buffer, and
        // the final path can be read from tmpl only after the call.
        std::string tmpl = (fs::temp_directory_path() / "bramko-store-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = tmpl;
    }
    ~TempDir() {
        // Taking an error_code keeps a file system error from being thrown out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(std::string_view name) const { return path_ / name; }

private:
    fs::path path_;
};

// A file that cannot be opened gives an empty string rather than an error, so a test that cares
// has to check for existence separately. Binary mode keeps the bytes exactly as stored.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes by length and not up to a terminator, so text made of zero bytes is written in full.
// Previous content is replaced.
void writeText(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Matches from the start of the name, so "prefs.json.corrupt-" does not pick up
// "prefs.json.bak.corrupt-" files. The order of the result is whatever the folder listing gives.
std::vector<fs::path> filesStartingWith(const fs::path& dir, std::string_view prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path());
    return found;
}

// Plain == would call 0.0 and -0.0 equal and would find a NaN different from itself; the bit
// pattern avoids both.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Floats compared by bits so that NaN payloads and the sign of zero count.
bool sameEntries(const Store::Map& a, const Store::Map& b) {
    // Given both end iterators, std::equal also returns false when the maps differ in size. The
    // index check comes first so that std::get<float> on the other value cannot throw.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first || x.second.index() != y.second.index()) return false;
        if (auto* f = std::get_if<float>(&x.second)) return bits(*f) == bits(std::get<float>(y.second));
        return x.second == y.second;
    });
}

// Sends a value of any kind through the setter for that kind, so one table can drive all three.
// Each std::get fits the kind its case was chosen by.
void set(Store& s, const std::string& key, const StoreValue& v) {
    switch (kindOf(v)) {
        case StoreKind::Int: s.setInt(key, std::get<std::int32_t>(v)); break;
        case StoreKind::Float: s.setFloat(key, std::get<float>(v)); break;
        case StoreKind::String: s.setString(key, std::get<std::string>(v)); break;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Reads, writes, kinds

TEST(Store, ReadsSeeOnlyTheirOwnKind) {
    struct Case {
        const char* name;
        std::function<void(Store&)> write;
        bool has;
        // What the three typed reads should return. A read that does not match the stored kind
        // falls back to its default: after setInt("k", 5) they give 5, 1.5 and "d".
        std::int32_t i;
        float f;
        std::string s;
    };
    // Reads of "k" pass the defaults 7, 1.5 and "d".
    const Case cases[] = {
        {"absent", [](Store&) {}, false, 7, 1.5f, "d"},
        {"int", [](Store& s) { s.setInt("k", 5); }, true, 5, 1.5f, "d"},
        {"float", [](Store& s) { s.setFloat("k", 2.5f); }, true, 7, 2.5f, "d"},
        {"string", [](Store& s) { s.setString("k", "x"); }, true, 7, 1.5f, "x"},
        {"empty string is a value", [](Store& s) { s.setString("k", ""); }, true, 7, 1.5f, ""},
        {"string replaces int",
         [](Store& s) {
             // A key holds one value of one kind, so the later setString() also removes the int,
             // and getInt() returns the default 7 again.
             s.setInt("k", 5);
             s.setString("k", "x");
         },
         true, 7, 1.5f, "x"},
        {"int replaces float",
         [](Store& s) {
             s.setFloat("k", 2.5f);
             s.setInt("k", 3);
         },
         true, 3, 1.5f, "d"},
        {"deleted",
         [](Store& s) {
             s.setInt("k", 5);
             s.deleteKey("k");
         },
         false, 7, 1.5f, "d"},
        {"deleting an absent key", [](Store& s) { s.deleteKey("k"); }, false, 7, 1.5f, "d"},
        {"keys are case-sensitive", [](Store& s) { s.setInt("K", 5); }, false, 7, 1.5f, "d"},
        {"all deleted",
         [](Store& s) {
             s.setInt("k", 5);
             s.setInt("j", 1);
             s.deleteAll();
         },
         false, 7, 1.5f, "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store s;
        c.write(s);
        EXPECT_EQ(s.hasKey("k"), c.has);
        EXPECT_EQ(s.getInt("k", 7), c.i);
        EXPECT_EQ(s.getFloat("k", 1.5f), c.f);
        EXPECT_EQ(s.getString("k", "d"), c.s);
    }
    Store empty;
    EXPECT_EQ(empty.getInt("k"), 0);
    // Compared by bits, so that a default of -0.0 would not pass.
    EXPECT_EQ(bits(empty.getFloat("k")), bits(0.0f));
    EXPECT_EQ(empty.getString("k"), "");
}

TEST(Store, KeysAreSortedByteWise) {
    Store s;
    s.setInt("b", 1);
    s.setFloat("a", 1);
    s.setString("B", "1");
    s.setInt("_Menu", 1);
    // The order is that of the byte values: 'B' is 0x42, '_' is 0x5f and 'a' is 0x61, so capitals
    // come before the underscore and small letters after it. The kind of the value plays no part.
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"B", "_Menu", "a", "b"}));
    ASSERT_EQ(s.entries().size(), 4u);
    EXPECT_EQ(kindOf(s.entries().at("a")), StoreKind::Float);
}

TEST(Store, RefusesTextThatIsNotUtf8) {
    // In turn: a byte that UTF-8 does not use, an overlong form, an encoded surrogate, a code
    // point above U+10FFFF, and a three-byte character cut off after two bytes.
    const std::string bad[] = {"\xff", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "abc\xe2\x82"};
    for (const auto& b : bad) {
        SCOPED_TRACE(testing::PrintToString(b));
        Store s;
        log::Capture cap;
        s.setString("k", b);
        s.setInt(b, 1);
        EXPECT_TRUE(s.entries().empty());
        EXPECT_FALSE(s.dirty());
        // One message for the bad value and one for the bad key. Neither call may leave an entry
        // behind or mark the store as changed.
        EXPECT_EQ(cap.count("error: store: refused"), 2);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The file

TEST(StoreFile, ExtremeValuesRoundTrip) {
    // The names double as keys and must all differ, because the number of loaded entries is
    // compared with the number of rows. The last rows turn this round and test unusual keys, the
    // empty one among them.
    const std::pair<std::string, StoreValue> table[] = {
        {"int zero", 0},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"int -1", -1},
        {"float zero", 0.0f},
        {"float -0", -0.0f},
        {"float smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"float largest denormal", std::bit_cast<float>(0x007fffffu)},
        {"float smallest normal", std::numeric_limits<float>::min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float lowest", std::numeric_limits<float>::lowest()},
        {"float +inf", std::numeric_limits<float>::infinity()},
        {"float -inf", -std::numeric_limits<float>::infinity()},
        {"float quiet NaN", std::bit_cast<float>(0x7fc00000u)},
        {"float negative NaN with payload", std::bit_cast<float>(0xffc01234u)},
        {"float signalling NaN", std::bit_cast<float>(0x7fa00001u)},
        {"float 0.1", 0.1f},
        {"float where decimal via double rounds wrong", 7.038531e-26f},
        {"float checkpoint x", 263.4446f},
        {"text empty", std::string()},
        {"text quotes", std::string("say \"hi\" and 'bye'")},
        {"text backslashes", std::string("C:\\path\\n not a newline\\")},
        {"text control characters", std::string("line1\nline2\r\n\ttab \x01\x1f\x7f")},
        {"text emoji and U+10FFFF", std::string("🐉 ✓ 𝄞 \xf4\x8f\xbf\xbf")},
        {"text cyrillic", std::string("Привет, мир")},
        {"text embedded NUL", std::string("a\0b", 3)},
        {"text line separators", std::string("\u2028\u2029")},
        {"text that looks like a special float", std::string("NaN")},
        {"text long", std::string(200000, 'x')},
        {"263.4446=26.54842", std::string("263.4446=26.54842")},
        {"", std::string("empty key")},
        {"Ключ 🔑 \"quoted\"\n", 5},
    };
    TempDir dir;
    Store s = Store::open(dir.path());
    for (const auto& [key, value] : table) set(s, key, value);
    ASSERT_TRUE(s.flush());

    // Made after the save, so it holds only what loading writes. An empty log means that no entry
    // was complained about.
    engine::log::Capture cap;
    Store back = Store::open(dir.path());
    EXPECT_EQ(cap.text(), "");
    // With equal counts, finding every key of the table below also rules out extra entries.
    ASSERT_EQ(back.entries().size(), std::size(table));
    for (const auto& [key, value] : table) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(back.entries().contains(key));
        const StoreValue& got = back.entries().at(key);
        // Must hold before the std::get<float> below, which throws when the loaded value is of
        // another kind. It also keeps the text "NaN" apart from the float.
        ASSERT_EQ(got.index(), value.index());
        if (auto* f = std::get_if<float>(&value))
            EXPECT_EQ(bits(std::get<float>(got)), bits(*f));
        else
            EXPECT_EQ(got, value);
    }
    EXPECT_FALSE(back.dirty());
}

TEST(StoreFile, DefaultFolderFollowsXdgRules) {
    // Remembers a variable and puts it back when the test ends, even if the test leaves early. An
    // empty optional stands for a variable that was not set, which is then unset again rather than
    // set to an empty string. The value is copied because a later setenv() may invalidate the
    // pointer from getenv().
    struct Env {
        const char* name;
        std::optional<std::string> saved;
        explicit Env(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) saved = v;
        }
        ~Env() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }
    } xdgGuard("XDG_DATA_HOME"), homeGuard("HOME");

    // Only an absolute XDG_DATA_HOME counts. A relative, empty or unset one falls back to
    // .local/share under HOME, which is why HOME is given a fixed value below.
    const struct {
        std::optional<std::string> xdg;
        fs::path expected;
    } cases[] = {
        {"/data/player", "/data/player/bramko"},
        {"relative/data", "/home/player/.local/share/bramko"},
        {"", "/home/player/.local/share/bramko"},
        {std::nullopt, "/home/player/.local/share/bramko"},
    };
    setenv("HOME", "/home/player", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Store::defaultFolder(), c.expected);
    }
}

// Counts file creations and can make one kind of call fail on one of the store's temporary files.
class FaultyOps : public StoreFileOps {
public:
    // One fault is active at a time. ShortWrites differs from the rest: it reports no error and
    // applies to every file, whatever the file field says.
    enum class Op { None, Create, Write, ShortWrites, Sync, Close, Rename, SyncFolder };
    Op op = Op::None;
    int err = 0;
    std::string file;  // name of the temporary file the fault hits
    int creates = 0;

    int create(const fs::path& path, int& fd) override {
        // Counts attempts, so a creation that is made to fail is included.
        ++creates;
        if (hits(Op::Create, path.filename())) return err;
        int e = StoreFileOps::create(path, fd);
        // Later calls receive only the descriptor, so the name is kept here for hits() to compare.
        if (!e) names_[fd] = path.filename();
        return e;
    }
    int write(int fd, const char* data, std::size_t size, std::size_t& written) override {
        // Passes on at most 7 bytes and reports success, so the caller has to go on from the
        // written count until everything is out.
        if (op == Op::ShortWrites)
            return StoreFileOps::write(fd, data, std::min<std::size_t>(size, 7), written);
        return hits(Op::Write, names_[fd]) ? err : StoreFileOps::write(fd, data, size, written);
    }
    int sync(int fd) override { return hits(Op::Sync, names_[fd]) ? err : StoreFileOps::sync(fd); }
    int close(int fd) override {
        // The name is taken before the entry is erased, since the system may hand out the same
        // descriptor number again for the next file.
        const fs::path name = names_[fd];
        names_.erase(fd);
        // The file is really closed even when a failure is reported, so the injected fault leaks
        // no descriptor.
        const int e = StoreFileOps::close(fd);
        return hits(Op::Close, name) ? err : e;
    }
    int rename(const fs::path& from, const fs::path& to) override {
        // syncFolder() is told only the folder, so a fault there is tied to the file renamed last.
        // That lets a test fail the sync after prefs.json without failing the one after the
        // backup.
        lastRenamed_ = from.filename();
        return hits(Op::Rename, lastRenamed_) ? err : StoreFileOps::rename(from, to);
    }
    int syncFolder(const fs::path& folder) override {
        return hits(Op::SyncFolder, lastRenamed_) ? err : StoreFileOps::syncFolder(folder);
    }

private:
    bool hits(Op o, const fs::path& name) const { return op == o && name == file; }
    std::map<int, fs::path> names_;
    fs::path lastRenamed_;
};

TEST(StoreFile, FlushWritesOnlyAfterAChange) {
    TempDir dir;
    auto ops = std::make_shared<FaultyOps>();
    Store s = Store::open(dir.path(), ops);
    EXPECT_FALSE(s.dirty());
    // With nothing changed, flush() succeeds without creating any file.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(ops->creates, 0);
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));

    s.setInt("a", 1);
    s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(ops->creates, 1);  // no previous file, so no backup

    // Rewriting what is there, or deleting what is not, changes nothing.
    s.setInt("a", 1);
    // Counts as no change only if the store compares floats by bits; with == a NaN would differ
    // from itself and mark the store dirty each time.
    s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s.deleteKey("absent");
    EXPECT_FALSE(s.dirty());
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(ops->creates, 1);

    s.setInt("a", 2);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(ops->creates, 3);  // backup and file
    EXPECT_EQ(Store::open(dir.path()).getInt("a"), 2);
    // The backup holds the save before the last one, with a = 1. Copied under the main name into a
    // folder of its own, it can be read through an ordinary Store::open().
    fs::create_directory(dir / "bak");
    fs::copy_file(dir / "prefs.json.bak", dir / "bak" / "prefs.json");
    EXPECT_EQ(Store::open(dir / "bak").getInt("a"), 1);

    // A store made without a folder has nowhere to save. flush() still succeeds and clears the
    // changed state.
    Store memory;
    memory.setInt("a", 1);
    EXPECT_TRUE(memory.flush());
    EXPECT_FALSE(memory.dirty());
}

TEST(StoreFile, CreatesAMissingDataFolder) {
    TempDir dir;
    // Neither "deep" nor the folder inside it exists yet, so more than one level has to be created
    // by the time flush() returns.
    Store s = Store::open(dir / "deep" / "bramko");
    s.setInt("a", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(Store::open(dir / "deep" / "bramko").getInt("a"), 1);
}

TEST(StoreFile, FailedFlushKeepsOldFileAndRetries) {
    using Op = FaultyOps::Op;
    // Each row arms one fault for the third save. The file field picks whether the main file or
    // the backup is hit: losing the backup still counts as a successful save with a warning, while
    // the other errors make flush() fail.
    const struct {
        const char* name;
        Op op;
        int err;
        const char* file;
        bool saved;          // the flush still succeeds
        bool oldFileIntact;  // prefs.json keeps the previous content
    } cases[] = {
        {"disk full while writing", Op::Write, ENOSPC, "prefs.json.tmp", false, true},
        {"read-only folder", Op::Create, EROFS, "prefs.json.tmp", false, true},
        {"fsync fails", Op::Sync, EIO, "prefs.json.tmp", false, true},
        {"close fails", Op::Close, EIO, "prefs.json.tmp", false, true},
        {"rename refused", Op::Rename, EACCES, "prefs.json.tmp", false, true},
        // The new file is in place but may not survive a power cut, so the flush reports failure.
        {"folder sync fails", Op::SyncFolder, EIO, "prefs.json.tmp", false, false},
        {"backup cannot be written", Op::Write, ENOSPC, "prefs.json.bak.tmp", true, false},
        {"short writes", Op::ShortWrites, 0, "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto ops = std::make_shared<FaultyOps>();
        Store s = Store::open(dir.path(), ops);
        // Long enough to make short writes count: at 7 bytes a call, this text alone takes more
        // than 400 writes.
        s.setString("text", std::string(3000, 'q'));
        // Two saves are needed before the fault, so that prefs.json (generation 2) and its backup
        // (generation 1) both exist.
        for (int gen = 1; gen <= 2; ++gen) {
            s.setInt("gen", gen);
            ASSERT_TRUE(s.flush());
        }
        const std::string old = readText(dir / "prefs.json");
        const std::string oldBackup = readText(dir / "prefs.json.bak");

        s.setInt("gen", 3);
        // Armed only now, so that opening the store and the first two saves run without faults.
        ops->op = c.op, ops->err = c.err, ops->file = c.file;
        log::Capture cap;
        EXPECT_EQ(s.flush(), c.saved);
        // No temporary file may be left over, whichever step failed.
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.tmp"));
        if (c.oldFileIntact) {
            EXPECT_EQ(readText(dir / "prefs.json"), old);
        }
        // Only the short-writes row has no error code. Nothing went wrong there, so it must log
        // nothing.
        if (c.err) {
            // The message names the file and the OS error.
            const auto level = c.saved ? "warning: store: " : "error: store: ";
            EXPECT_TRUE(cap.contains(level)) << cap.text();
            // The message is expected to name the final file and not the temporary one:
            // "prefs.json.bak.tmp" becomes "prefs.json.bak".
            const std::string target = std::string(c.file).substr(0, std::strlen(c.file) - 4);  // less ".tmp"
            EXPECT_TRUE(cap.contains("'" + (dir / target).string() + "'")) << cap.text();
            EXPECT_TRUE(cap.contains(std::generic_category().message(c.err))) << cap.text();
        } else {
            EXPECT_EQ(cap.text(), "");
        }
        if (c.saved) {
            EXPECT_FALSE(s.dirty());
            // Among the rows that still save, only the failed backup uses Op::Write. The earlier
            // backup must survive it unchanged.
            if (c.op == Op::Write) {
                EXPECT_EQ(readText(dir / "prefs.json.bak"), oldBackup);
            }
        } else {
            // A failed save leaves the store dirty; otherwise the second flush() would find
            // nothing to do and generation 3 would be lost.
            EXPECT_TRUE(s.dirty());
            ops->op = Op::None;
            EXPECT_TRUE(s.flush());
        }
        // Opened with the plain file operations, so this reads what is really on disk after the
        // save or the retry.
        Store back = Store::open(dir.path());
        EXPECT_EQ(back.getInt("gen"), 3);
        EXPECT_EQ(back.getString("text"), std::string(3000, 'q'));
    }
}

TEST(StoreFile, FlushIntoAFolderThatCannotExistFails) {
    TempDir dir;
    // An ordinary file stands where a folder is needed, so nothing can be created below it, even
    // when the tests run as root.
    writeText(dir / "file", "not a folder");
    Store s = Store::open(dir / "file" / "bramko");
    s.setInt("a", 1);
    engine::log::Capture cap;
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(s.dirty());
    EXPECT_TRUE(
        cap.contains("error: store: could not save '" + (dir / "file" / "bramko" / "prefs.json").string()))
        << cap.text();
    // The failed save must not cost the values held in memory.
    EXPECT_EQ(s.getInt("a"), 1);
}

TEST(StoreFile, CorruptFileIsSetAsideAndBackupUsed) {
    // Fills two stores alike: good stays in memory for comparison, and writer produces the text of
    // a real file, used both as the valid backup and as the source of the truncated case.
    auto fillGood = [](Store& s) {
        s.setInt("gen", 7);
        s.setString("Level", "Scene1");
    };
    Store good;
    fillGood(good);
    TempDir source;
    Store writer = Store::open(source.path());
    fillGood(writer);
    ASSERT_TRUE(writer.flush());
    const std::string valid = readText(source / "prefs.json");
    // Surrounds the given values with a correct header, so that only the values can be the reason
    // for refusing the file.
    auto wrap = [](std::string_view values) {
        return R"({"format": "bramko-store", "version": 1, "values": )" + std::string(values) + "}";
    };

    // Covers files that do not parse, a wrong header and bad values. Some rows sit right at a
    // limit: 2147483648 is one more than the largest int, 1e39 is beyond the float maximum of
    // about 3.4e38, and 0x3f800000 is the bit pattern of 1.0.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"zeros", std::string(4096, '\0')},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"garbage", "\x89PNG\r\n\x1a\n\xff\xfe\x00 binary"},
        {"top level is an array", "[1, 2, 3]"},
        {"another format", R"({"format": "other", "version": 1, "values": {}})"},
        {"newer version", R"({"format": "bramko-store", "version": 2, "values": {}})"},
        {"values missing", R"({"format": "bramko-store", "version": 1})"},
        {"value of the wrong type", wrap(R"({"a": {"int": "seven"}})")},
        {"bare value", wrap(R"({"a": 5})")},
        {"two kinds in one value", wrap(R"({"a": {"int": 1, "float": 2}})")},
        {"unknown kind", wrap(R"({"a": {"bool": true}})")},
        {"int out of range", wrap(R"({"a": {"int": 2147483648}})")},
        {"int given as a float", wrap(R"({"a": {"int": 1.0}})")},
        {"float out of range", wrap(R"({"a": {"float": 1e39}})")},
        {"misspelt NaN", wrap(R"({"a": {"float": "nan"}})")},
        {"NaN bits that are not NaN", wrap(R"({"a": {"float": "NaN:0x3f800000"}})")},
    };
    // Every bad file is tried with each state of the backup, which makes 17 times 3, or 51 runs,
    // each in its own folder.
    enum class Backup { Valid, Missing, Corrupt };
    for (const auto& c : cases) {
        for (Backup backup : {Backup::Valid, Backup::Missing, Backup::Corrupt}) {
            SCOPED_TRACE(std::string(c.name) + (backup == Backup::Valid     ? ", valid backup"
                                                : backup == Backup::Missing ? ", no backup"
                                                                            : ", corrupt backup"));
            TempDir dir;
            writeText(dir / "prefs.json", c.text);
            if (backup == Backup::Valid) writeText(dir / "prefs.json.bak", valid);
            // A lone brace is unfinished JSON, so the backup cannot be read either.
            if (backup == Backup::Corrupt) writeText(dir / "prefs.json.bak", "{");

            log::Capture cap;
            Store s = Store::open(dir.path());
            EXPECT_TRUE(cap.contains("warning: store: '" + (dir / "prefs.json").string() + "'"))
                << cap.text();
            EXPECT_FALSE(fs::exists(dir / "prefs.json"));
            const auto aside = filesStartingWith(dir.path(), "prefs.json.corrupt-");
            // The bad file is renamed and not deleted, and the check below shows that its bytes
            // are kept. ASSERT is needed because aside[0] is read next.
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(readText(aside[0]), c.text);
            EXPECT_EQ(filesStartingWith(dir.path(), "prefs.json.bak.corrupt-").size(),
                      backup == Backup::Corrupt ? 1u : 0u);

            if (backup == Backup::Valid) {
                EXPECT_TRUE(sameEntries(s.entries(), good.entries()));
                // The values came from the backup and prefs.json is gone, so the store has to
                // count as changed. If it did not, flush() would write nothing and the main file
                // would stay missing.
                EXPECT_TRUE(s.dirty());
                ASSERT_TRUE(s.flush());
                // A second capture, because the first already holds the warning. Opening the saved
                // file must be silent.
                log::Capture again;
                EXPECT_TRUE(sameEntries(Store::open(dir.path()).entries(), good.entries()));
                EXPECT_EQ(again.text(), "");
            } else {
                EXPECT_TRUE(s.entries().empty());
                EXPECT_TRUE(cap.contains("starting with an empty store")) << cap.text();
            }
        }
    }
}

// What cannot be read may still be the player's progress (a permission slip, a file system gone odd):
// it is never moved, never waited on, and never saved over.
TEST(StoreFile, UnreadableFileIsKeptAndNeverSavedOver) {
    // Each make function puts something unreadable where prefs.json belongs. The FIFO row also
    // guards against waiting: nothing writes to it, so a plain blocking open for reading would
    // hang the test.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool rootSkips;  // root reads through permissions
    } cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"over 16 MiB",
         [](const fs::path& p) {
             writeText(p, "{");
             // Grows the file to 17 MiB, just past the limit in the row's name, without building
             // that much text in memory.
             fs::resize_file(p, 17 * 1024 * 1024);
         },
         false},
        {"no read permission",
         [](const fs::path& p) {
             writeText(p, "{}");
             fs::permissions(p, fs::perms::none);
         },
         true},
    };
    for (const auto& c : cases) {
        for (bool withBackup : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? ", valid backup" : ", no backup"));
            if (c.rootSkips && ::geteuid() == 0) continue;
            TempDir dir;
            const fs::path file = dir / "prefs.json";
            c.make(file);
            if (withBackup) {
                // The backup is made by a real save in a subfolder and then copied under the
                // backup name, so its format is always current.
                Store w = Store::open(dir / "source");
                w.setInt("gen", 7);
                ASSERT_TRUE(w.flush());
                fs::copy_file(dir / "source" / "prefs.json", dir / "prefs.json.bak");
            }
            // A folder or FIFO has no text to compare, so the file type is what shows that the
            // object was not replaced.
            const auto before = fs::status(file).type();
            log::Capture cap;
            Store s = Store::open(dir.path());
            EXPECT_TRUE(cap.contains("warning: store: '" + file.string() + "'")) << cap.text();
            EXPECT_TRUE(cap.contains("not saving over it")) << cap.text();
            EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.json.corrupt-").empty());
            // The backup still supplies the values although the main file stays where it is. The
            // default -1 shows that without a backup the store is empty.
            EXPECT_EQ(s.getInt("gen", -1), withBackup ? 7 : -1);
            s.setInt("gen", 8);
            // The refusal has to last beyond opening: the store has a real change here and must
            // still not write it.
            EXPECT_FALSE(s.flush());
            EXPECT_TRUE(cap.contains("error: store: not saving")) << cap.text();
            EXPECT_EQ(fs::status(file).type(), before);
            std::error_code ignored;
            fs::permissions(file, fs::perms::owner_all, ignored);
        }
    }
}

TEST(StoreFile, MissingFileIsAnEmptyStoreWithoutWarning) {
    TempDir dir;
    writeText(dir / "prefs.json.bak", "{}");  // a backup alone is not used: deleting the file resets
    // Half-written temporary files, as an interrupted save leaves them. They must be removed on
    // opening, without being read and without a warning.
    writeText(dir / "prefs.json.tmp", "half a fi");
    writeText(dir / "prefs.json.bak.tmp", "half a ba");
    engine::log::Capture cap;
    Store s = Store::open(dir.path());
    EXPECT_TRUE(s.entries().empty());
    EXPECT_EQ(cap.text(), "");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.tmp"));
}

// ---------------------------------------------------------------------------------------------------------
// Crashes

constexpr int kCrashKeys = 120;

// Every key of a generation carries its number, so a file mixing two saves cannot pass for either.
void fillGeneration(Store& s, int gen) {
    s.setInt("gen", gen);
    for (int i = 0; i < kCrashKeys; ++i) {
        // Generation 3 with i = 5 stores 3005 under "i0005". i stays below 1000, so the numbers of
        // two generations cannot overlap.
        s.setInt(fmt::format("i{:04}", i), gen * 1000 + i);
        // Dividing by a power of two leaves a fraction that a float holds exactly, so neighbouring
        // entries stay distinct.
        s.setFloat(fmt::format("f{:04}", i), static_cast<float>(gen) + static_cast<float>(i) / 1024.0f);
        // The quotes, the backslash and the non-ASCII letter make every save go through escaping
        // and UTF-8 as well.
        s.setString(fmt::format("s{:04}", i), fmt::format("generation {} entry {} \"q\" \\ ü", gen, i));
    }
}

// Rebuilds what the store's own generation number says it should hold and compares all of it. A
// store without "gen" reads as 0 and passes only if it is completely empty.
bool isWholeGeneration(const Store& s) {
    const int gen = s.getInt("gen");
    Store expected;
    if (gen > 0) fillGeneration(expected, gen);
    return sameEntries(s.entries(), expected.entries());
}

// Saves generation after generation until killed; sends a byte after opening and after each save.
[[noreturn]] void runWriter(const fs::path& dir, int progressFd) {
    Store s = Store::open(dir);
    // Carries on from the generation on disk, so the numbers keep rising over the rounds. With no
    // file yet this is 0, and the first save is generation 1.
    int gen = s.getInt("gen");
    for (;;) {
        // Each byte after the first tells the parent that the save before it has returned. _exit()
        // ends the forked child without running the exit handlers or flushing the buffers it
        // inherited from the test process.
        if (::write(progressFd, "g", 1) != 1) _exit(2);
        fillGeneration(s, ++gen);
        if (!s.flush()) _exit(3);
    }
}

TEST(StoreCrash, KilledWriterLeavesOldOrNewFile) {
    TempDir dir;
    TempDir scratch;
    // The fixed seed gives the same factors on every run, though the moment of each kill still
    // depends on how long a save takes.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> when(0.0, 1.5);

    int lastGen = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child does not come back from runWriter(), so only the parent carries on with the
        // test below.
        if (pid == 0) {
            ::close(progress[0]);
            runWriter(dir.path(), progress[1]);
        }
        ::close(progress[1]);
        // Time one save of this writer, then kill it at a random moment of the next one or two, whatever
        // this machine's speed.
        char c;
        // The parent has closed its own write end, so if the writer dies early, read() returns 0
        // instead of blocking forever.
        const bool opened = ::read(progress[0], &c, 1) == 1;
        const auto started = std::chrono::steady_clock::now();
        const bool saved = opened && ::read(progress[0], &c, 1) == 1;
        const auto save = std::chrono::steady_clock::now() - started;
        // A save of 4 ms and a factor of 1.25 give a wait of 5 ms, which falls in the second save
        // after the timed one.
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(save * when(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waits until the writer is really gone, so that it cannot touch the folder while the
        // store is opened below. The checks on saved and status come later, so a failing one
        // leaves no process behind.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ::close(progress[0]);
        ASSERT_TRUE(saved);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exited with " << status;

        log::Capture cap;
        Store s = Store::open(dir.path());
        // Damaged files are set aside with a warning elsewhere, so an empty log here means that
        // the kill left a readable prefs.json.
        ASSERT_EQ(cap.text(), "");
        // A save that had completed in an earlier round must not be undone by a later kill.
        ASSERT_GE(s.getInt("gen"), lastGen);
        ASSERT_TRUE(isWholeGeneration(s)) << "generation " << s.getInt("gen");
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        lastGen = s.getInt("gen");

        if (fs::exists(dir / "prefs.json.bak")) {
            // The scratch folder is emptied each round, so that nothing from the last check is
            // opened together with this backup.
            fs::remove_all(scratch.path());
            fs::create_directory(scratch.path());
            fs::copy_file(dir / "prefs.json.bak", scratch / "prefs.json");
            Store b = Store::open(scratch.path());
            ASSERT_EQ(cap.text(), "");
            ASSERT_TRUE(isWholeGeneration(b));
            // The backup may be as new as the main file but not newer.
            ASSERT_LE(b.getInt("gen"), lastGen);
        }
    }
    // Every round waits for at least one finished save and goes on from the last number, so 50
    // rounds must reach generation 50 or more.
    EXPECT_GE(lastGen, 50);
}

}  // namespace
}  // namespace engine
