#include "engine/core/Store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::string_view kFormat = "bramko-store";
constexpr int kVersion = 1;
constexpr std::uint32_t kQuietNaN = 0x7fc00000u;

std::string osError(int err) { return std::generic_category().message(err); }

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path r = p;
    r += std::string(suffix);
    return r;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF (what the JSON writer accepts).
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4;
        else
            return false;
        std::uint32_t cp = c & (0x7Fu >> len);
        if (n - i < len) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
        i += len;
    }
    return true;
}

// A key quoted for a log line, whatever bytes it holds.
std::string printable(std::string_view s) {
    return json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool sameValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    // Bits, so that writing NaN over NaN or -0 over +0 is seen for what it is.
    if (auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// JSON has no NaN or infinities; they get spellings of their own. A NaN other than the usual quiet one
// keeps its exact bits. Finite floats go out as the (exact) double of the same value.
json floatToJson(float f) {
    if (std::isnan(f)) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        return bits == kQuietNaN ? json("NaN") : json(fmt::format("NaN:0x{:08x}", bits));
    }
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(f);
}

std::optional<float> floatFromJson(const json& j) {
    if (j.is_number()) {
        const double d = j.get<double>();
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
        return static_cast<float>(d);
    }
    if (!j.is_string()) return std::nullopt;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::bit_cast<float>(kQuietNaN);
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    constexpr std::string_view prefix = "NaN:0x";
    if (s.size() != prefix.size() + 8 || s.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::uint32_t bits = 0;
    for (std::size_t i = prefix.size(); i < s.size(); ++i) {
        const char c = s[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        bits = bits << 4 | static_cast<std::uint32_t>(digit);
    }
    const float f = std::bit_cast<float>(bits);
    if (!std::isnan(f)) return std::nullopt;
    return f;
}

std::string serialize(const Store::Map& values) {
    json entries = json::object();
    for (const auto& [key, value] : values) {
        switch (kindOf(value)) {
            case StoreKind::Int: entries[key] = {{"int", std::get<std::int32_t>(value)}}; break;
            case StoreKind::Float: entries[key] = {{"float", floatToJson(std::get<float>(value))}}; break;
            case StoreKind::String: entries[key] = {{"string", std::get<std::string>(value)}}; break;
        }
    }
    const json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(entries)}};
    return doc.dump(2) + "\n";
}

// Fills `out` from a store file's text; returns what is wrong, or nothing.
std::optional<std::string> parse(const std::string& text, Store::Map& out) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        std::string_view what = e.what();  // "[json.exception.parse_error.101] parse error at ..."
        if (auto cut = what.find("] "); cut != std::string_view::npos) what.remove_prefix(cut + 2);
        return std::string(what);
    }
    if (!doc.is_object()) return "expected an object at the top";
    auto format = doc.find("format");
    if (format == doc.end() || *format != kFormat) return fmt::format("\"format\" is not \"{}\"", kFormat);
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kVersion)
        return fmt::format("\"version\" is not {}", kVersion);
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return "\"values\" is not an object";

    Store::Map result;
    for (auto it = values->begin(); it != values->end(); ++it) {
        const std::string& key = it.key();
        const json& entry = it.value();
        auto bad = [&key](std::string_view what) {
            return fmt::format("value {}: {}", printable(key), what);
        };
        if (!entry.is_object() || entry.size() != 1)
            return bad(R"(expected {"int": n}, {"float": x} or {"string": "text"})");
        const auto first = entry.begin();
        const std::string& kind = first.key();
        const json& v = first.value();
        if (kind == "int") {
            if (!v.is_number_integer()) return bad("\"int\" is not an integer");
            if (v.is_number_unsigned()
                    ? v.get<std::uint64_t>() > std::uint64_t(INT32_MAX)
                    : (v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX))
                return bad("\"int\" is out of the 32-bit range");
            result.emplace(key, static_cast<std::int32_t>(v.get<std::int64_t>()));
        } else if (kind == "float") {
            auto f = floatFromJson(v);
            if (!f) return bad("\"float\" is not a 32-bit float");
            result.emplace(key, *f);
        } else if (kind == "string") {
            if (!v.is_string()) return bad("\"string\" is not a string");
            result.emplace(key, v.get<std::string>());
        } else {
            return bad(fmt::format("unknown kind {}", printable(kind)));
        }
    }
    out = std::move(result);
    return std::nullopt;
}

enum class ReadResult { Ok, Missing, Failed };

// Far above any real store; a bigger file is not ours and is not read into memory.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;

// Reads a regular file only: a FIFO, device or folder at the path is refused without blocking on it.
ReadResult readFile(const fs::path& path, std::string& out, std::string& problem) {
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return ReadResult::Missing;
        problem = "cannot be read: " + osError(err);
        return ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    if (st.st_size > kMaxFileBytes) {
        problem = fmt::format("is {} bytes, more than the {} a store may hold", st.st_size, kMaxFileBytes);
        ::close(fd);
        return ReadResult::Failed;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            problem = "cannot be read: " + osError(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > std::size_t(kMaxFileBytes)) {
            problem = "grew past the size a store may hold while being read";
            ::close(fd);
            return ReadResult::Failed;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

// Moves a bad file out of the way under a name that says when; returns the new name, or empty on failure.
fs::path setAside(const fs::path& file, std::string& failure) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const fs::path base = withSuffix(file, std::string(".corrupt-") + stamp);
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = withSuffix(base, "-" + std::to_string(n));
    if (::rename(file.c_str(), target.c_str()) != 0) {
        failure = osError(errno);
        return {};
    }
    return target;
}

struct WriteError {
    const char* step;
    fs::path path;
    int err;
};

// Temporary file in the same folder, every call checked, rename over the target, folder synced: a crash
// at any point leaves the old target or the new one, plus at most a stray temporary file.
std::optional<WriteError> writeAtomically(StoreFileOps& ops, const fs::path& target, std::string_view bytes) {
    const fs::path tmp = withSuffix(target, ".tmp");
    std::error_code ignored;
    int fd = -1;
    if (int e = ops.create(tmp, fd)) return WriteError{"creating", tmp, e};
    auto abandon = [&](const char* step, int e) {
        ops.close(fd);
        fs::remove(tmp, ignored);
        return WriteError{step, tmp, e};
    };
    for (std::size_t done = 0; done < bytes.size();) {
        std::size_t n = 0;
        if (int e = ops.write(fd, bytes.data() + done, bytes.size() - done, n)) return abandon("writing", e);
        if (n == 0) return abandon("writing", EIO);
        done += n;
    }
    if (int e = ops.sync(fd)) return abandon("syncing", e);
    if (int e = ops.close(fd)) {
        fs::remove(tmp, ignored);
        return WriteError{"closing", tmp, e};
    }
    if (int e = ops.rename(tmp, target)) {
        fs::remove(tmp, ignored);
        return WriteError{"renaming", tmp, e};
    }
    if (int e = ops.syncFolder(target.parent_path()))
        return WriteError{"syncing the folder", target.parent_path(), e};
    return std::nullopt;
}

}  // namespace

int StoreFileOps::create(const fs::path& path, int& fd) {
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
}

int StoreFileOps::write(int fd, const char* data, std::size_t size, std::size_t& written) {
    ssize_t n;
    do n = ::write(fd, data, size);
    while (n < 0 && errno == EINTR);
    if (n < 0) return errno;
    written = static_cast<std::size_t>(n);
    return 0;
}

int StoreFileOps::sync(int fd) { return ::fsync(fd) != 0 ? errno : 0; }

// Linux releases the descriptor even when close reports EINTR, so that is not a failure.
int StoreFileOps::close(int fd) { return ::close(fd) != 0 && errno != EINTR ? errno : 0; }

int StoreFileOps::rename(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int StoreFileOps::syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    // Some file systems cannot sync a folder at all; the rename is then as durable as it gets.
    return err == EINVAL || err == ENOTSUP ? 0 : err;
}

Store::Store() = default;

Store Store::open(fs::path folder, std::shared_ptr<StoreFileOps> ops) {
    Store store;
    store.folder_ = std::move(folder);
    store.ops_ = ops ? std::move(ops) : std::make_shared<StoreFileOps>();

    // Left behind by a save that was cut short; the real files are whole either way.
    std::error_code ignored;
    for (std::string_view name : {kFileName, kBackupName})
        fs::remove(withSuffix(store.folder_ / name, ".tmp"), ignored);

    store.load(store.filePath(), false);
    return store;
}

// Loads `file`; returns false when it is missing or bad. A corrupt file is moved aside and, for the
// main file, the backup is tried in its place. A file that cannot be read (permissions, not a regular
// file, too big) may still hold the player's progress: it stays where it is and is never saved over.
bool Store::load(const fs::path& file, bool isBackup) {
    std::string text;
    std::string problem;
    switch (readFile(file, text, problem)) {
        case ReadResult::Missing: return false;
        case ReadResult::Failed:
            log::warn("store: '{}' {}; leaving it as it is{}", file.string(), problem,
                      isBackup ? "" : " and not saving over it");
            if (!isBackup) {
                keepFile_ = true;
                if (load(folder_ / kBackupName, true))
                    log::warn("store: using {} values from the backup for this run", values_.size());
            }
            return false;
        case ReadResult::Ok:
            if (auto wrong = parse(text, values_)) problem = "is corrupt: " + *wrong;
            break;
    }
    if (problem.empty()) {
        fileText_ = std::move(text);
        return true;
    }

    std::string failure;
    const fs::path aside = setAside(file, failure);
    if (aside.empty())
        log::warn("store: '{}' {}; could not move it aside: {}", file.string(), problem, failure);
    else
        log::warn("store: '{}' {}; moved it to '{}'", file.string(), problem, aside.string());
    if (isBackup) return false;

    const fs::path backup = folder_ / kBackupName;
    if (load(backup, true)) {
        log::warn("store: restored {} values from the backup '{}'", values_.size(), backup.string());
        dirty_ = true;  // so that the next flush puts a good file back in place
        return true;
    }
    log::warn("store: no usable backup; starting with an empty store");
    return false;
}

fs::path Store::defaultFolder() {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
        }
        // Without any home the current folder is the only place left.
        base = home && *home ? fs::path(home) / ".local" / "share" : fs::path(".");
    }
    return base / "bramko";
}

fs::path Store::filePath() const { return folder_.empty() ? fs::path() : folder_ / kFileName; }

std::int32_t Store::getInt(std::string_view key, std::int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : def;
}

float Store::getFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string Store::getString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

bool Store::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::setInt(std::string_view key, std::int32_t value) { put(key, value); }
void Store::setFloat(std::string_view key, float value) { put(key, value); }
void Store::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void Store::put(std::string_view key, StoreValue value) {
    // The file is JSON, which holds only UTF-8; refusing here keeps memory and file the same.
    if (!validUtf8(key)) {
        log::error("store: refused a write under the key {}: the key is not valid UTF-8", printable(key));
        return;
    }
    if (auto* s = std::get_if<std::string>(&value); s && !validUtf8(*s)) {
        log::error("store: refused to write {}: the text is not valid UTF-8", printable(key));
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        if (sameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

void Store::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Store::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) result.push_back(entry.first);
    return result;
}

bool Store::flush() {
    if (!dirty_) return true;
    if (folder_.empty()) {
        dirty_ = false;
        return true;
    }
    const fs::path file = filePath();
    if (keepFile_) {
        log::error("store: not saving: '{}' could not be read at start, and saving would replace it",
                   file.string());
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        log::error("store: could not save '{}': creating the folder '{}' failed: {}", file.string(),
                   folder_.string(), ec.message());
        return false;
    }
    std::string text;
    try {
        text = serialize(values_);
    } catch (const json::exception& e) {
        log::error("store: could not save '{}': {}", file.string(), e.what());
        return false;
    }
    // The backup is a convenience: failing to refresh it does not stop the save itself.
    if (!fileText_.empty()) {
        const fs::path backup = folder_ / kBackupName;
        if (auto e = writeAtomically(*ops_, backup, fileText_))
            log::warn("store: could not keep the backup '{}': {} '{}' failed: {}", backup.string(), e->step,
                      e->path.string(), osError(e->err));
    }
    if (auto e = writeAtomically(*ops_, file, text)) {
        log::error("store: could not save '{}': {} '{}' failed: {}", file.string(), e->step, e->path.string(),
                   osError(e->err));
        return false;
    }
    fileText_ = std::move(text);
    dirty_ = false;
    return true;
}

}  // namespace engine
