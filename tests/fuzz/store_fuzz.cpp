// Feeds arbitrary bytes to the store as its file. Opening must never crash, and whatever the store
// accepts must come back unchanged through a save and a second load.

#include <unistd.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Store.h"

namespace fs = std::filesystem;

namespace {

// A private folder for the whole process, made once and reused by each input; logging goes off
// with it.
struct Scratch {
    fs::path dir;
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "store_fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        engine::log::setLevel(engine::log::Level::Off);
    }
    ~Scratch() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Walks both maps in step, which works because equal maps list their keys in the same order. Types
// are compared by index first, so the std::get below cannot throw.
bool sameEntries(const engine::Store::Map& a, const engine::Store::Map& b) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
        if (x->first != y->first || x->second.index() != y->second.index()) return false;
        if (auto* f = std::get_if<float>(&x->second)) {
            // Floats are compared by their bits: NaN never equals itself, and 0.0 equals -0.0, so
            // == would report a false difference in one case and miss a real one in the other.
            if (std::bit_cast<std::uint32_t>(*f) != std::bit_cast<std::uint32_t>(std::get<float>(y->second)))
                return false;
        } else if (x->second != y->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const fs::path in = scratch.dir / "in";
    const fs::path out = scratch.dir / "out";
    std::error_code ec;
    fs::remove_all(in, ec);
    // Entries left in "out" by the previous input would otherwise mix with this one's.
    fs::remove_all(out, ec);
    fs::create_directory(in);
    {
        // The inner block closes the file, and so writes it out, before the store opens it.
        std::ofstream file(in / engine::Store::kFileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    engine::Store store = engine::Store::open(in);
    if (!fs::exists(in / engine::Store::kFileName)) return 0;  // rejected and moved aside

    engine::Store copy = engine::Store::open(out);
    // The entries go one by one into a fresh store through its setters, so the save starts from
    // values, not from the input's own bytes.
    for (const auto& [key, value] : store.entries()) {
        switch (engine::kindOf(value)) {
            case engine::StoreKind::Int: copy.setInt(key, std::get<std::int32_t>(value)); break;
            case engine::StoreKind::Float: copy.setFloat(key, std::get<float>(value)); break;
            case engine::StoreKind::String: copy.setString(key, std::get<std::string>(value)); break;
        }
    }
    if (!copy.flush()) std::abort();
    // The result is read back from disk, since comparing with copy in memory would not test the
    // written file.
    if (!sameEntries(engine::Store::open(out).entries(), store.entries())) std::abort();
    return 0;
}
