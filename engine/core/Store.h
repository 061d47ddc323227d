#pragma once
// The persistent key-value store: everything that outlives a scene (progress, modes, settings).
// A flat map from case-sensitive keys to an int, a float or a string, saved as one JSON file in the
// player's data folder. Saving is atomic: a crash leaves either the previous or the new file whole.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class StoreKind { Int = 0, Float = 1, String = 2 };

/// One stored value; the variant index is the StoreKind.
using StoreValue = std::variant<std::int32_t, float, std::string>;
inline StoreKind kindOf(const StoreValue& v) { return static_cast<StoreKind>(v.index()); }

/// The file calls the store makes when it saves. The base class does the real POSIX calls; tests derive
/// from it to make one call fail the way a full disk or a failing device would (root ignores permissions,
/// so a read-only folder cannot be staged for real in CI).
class StoreFileOps {
public:
    virtual ~StoreFileOps() = default;
    // Each returns 0 on success or an errno value.
    /// Creates or truncates `path` for writing.
    virtual int create(const std::filesystem::path& path, int& fd);
    /// Writes some of the bytes; `written` is how many (may be fewer than `size`).
    virtual int write(int fd, const char* data, std::size_t size, std::size_t& written);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
    /// Makes a rename inside `folder` durable.
    virtual int syncFolder(const std::filesystem::path& folder);
};

/// Not thread-safe: the engine owns one store and uses it from the main thread.
class Store {
public:
    using Map = std::map<std::string, StoreValue, std::less<>>;

    static constexpr std::string_view kFileName = "prefs.json";
    /// Previous file, kept on every save.
    static constexpr std::string_view kBackupName = "prefs.json.bak";

    /// A store that lives in memory only; flush() succeeds and writes nothing.
    Store();
    /// Loads `folder`/prefs.json. A missing file gives an empty store. A corrupt file is moved aside
    /// (prefs.json.corrupt-<time>) with a warning, and the backup is used if it is valid. A file that
    /// cannot be read (permissions, a FIFO or device, over 16 MiB) is left alone with a warning, the
    /// backup is read if it can be, and no flush of this store writes over the file.
    /// The folder is created at the first flush that has something to write.
    static Store open(std::filesystem::path folder, std::shared_ptr<StoreFileOps> ops = nullptr);
    /// The player's data folder: $XDG_DATA_HOME/bramko when that is set and absolute, else
    /// $HOME/.local/share/bramko.
    static std::filesystem::path defaultFolder();

    /// Reads yield `def` when the key is absent or holds another kind.
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;
    /// True when the key holds a value of any kind.
    bool hasKey(std::string_view key) const;

    /// A write replaces whatever the key held, of any kind. Keys and strings must be valid UTF-8;
    /// a write that is not is refused with a logged error.
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    /// Engine use only; no game code clears the store.
    void deleteAll();

    /// Saves when anything changed since the last successful flush. On failure the error is logged with
    /// the file and the OS error, the previous file stays as it was, and the next flush tries again.
    /// Always false for a store whose file could not be read at start (see open).
    bool flush();
    /// Something changed since the last successful flush.
    bool dirty() const { return dirty_; }

    /// Every key, sorted (byte order).
    std::vector<std::string> keys() const;
    /// Every entry, sorted by key; for the world dump.
    const Map& entries() const { return values_; }

    /// Empty for a memory-only store.
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path filePath() const;

private:
    void put(std::string_view key, StoreValue value);
    bool load(const std::filesystem::path& file, bool isBackup);

    std::filesystem::path folder_;
    std::shared_ptr<StoreFileOps> ops_;
    Map values_;
    std::string fileText_;  // what the file holds now as far as we know; becomes the backup at a save
    bool dirty_ = false;
    bool keepFile_ = false;  // the file could not be read: saving would destroy what it holds
};

}  // namespace engine
