/*
 * Turns a content name into a path below a root folder, reads the file under a size limit and
 * parses it as JSON. readContentTree chains the three steps and stops at the first that fails.
 * Failures come back as an empty result plus a message, not as exceptions of this code's own, and
 * the functions share no state.
 */
#include "engine/data/ContentPath.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/data/Json.h"

namespace engine::data {
namespace fs = std::filesystem;

namespace {

// Whole multiples of 1 MiB print as MiB, anything else as exact bytes: 2097152 gives "2 MiB", 1500
// gives "1500 bytes".
std::string sizeText(std::uintmax_t bytes) {
    if (bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
    return fmt::format("{} bytes", bytes);
}

}  // namespace

// Checks the name as text first, then asks the file system where the path really leads. The file
// itself need not exist, but the root must.
std::optional<fs::path> resolveContentPath(const fs::path& root, std::string_view name,
                                           std::string_view extension, std::string* error,
                                           std::string_view what) {
    auto refuse = [&](std::string message) -> std::optional<fs::path> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    std::string shown = printable(name);
    if (name.empty()) return refuse(fmt::format("{} is empty", what));
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // count as control characters.
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return refuse(fmt::format("{} '{}' contains a control character", what, shown));
    if (name.find('\\') != std::string_view::npos)
        return refuse(fmt::format("{} '{}' contains a backslash (use '/')", what, shown));
    // Joining an absolute path with operator/ would discard root. front() relies on the empty
    // check above.
    if (name.front() == '/') return refuse(fmt::format("{} '{}' is absolute", what, shown));
    // The bound is <= so that a trailing slash is caught: for "a/" the second pass starts at 2,
    // equal to the size, and finds an empty component.
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = std::min(name.find('/', start), name.size());
        std::string_view component = name.substr(start, end - start);
        if (component.empty()) return refuse(fmt::format("{} '{}' has an empty component", what, shown));
        if (component == "..") return refuse(fmt::format("{} '{}' leaves the content folder", what, shown));
        start = end + 1;
    }

    std::string file(name);
    // The extension is appended, never substituted: "a.b" with "json" or ".json" becomes
    // "a.b.json".
    if (!extension.empty() && extension.front() != '.') file += '.';
    file += extension;
    fs::path full = root / fs::path(file);

    // Lexically the name stays inside; a symbolic link on the way may still point elsewhere.
    std::error_code ec;
    fs::path realRoot = fs::canonical(root, ec);
    if (ec)
        return refuse(fmt::format("content folder '{}' cannot be opened: {}", root.string(), ec.message()));
    // The weak form accepts a missing tail, so an absent file is reported later, by readTextFile.
    fs::path real = fs::weakly_canonical(full, ec);
    if (ec) return refuse(fmt::format("{} '{}' cannot be resolved: {}", what, shown, ec.message()));
    // Compares whole path components, so a root "/x/data" does not match "/x/data2".
    auto [r, f] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    if (r != realRoot.end())
        return refuse(
            fmt::format("{} '{}' leaves the content folder (through a symbolic link)", what, shown));
    return full;
}

std::optional<std::string> readTextFile(const fs::path& file, std::string* error, std::uintmax_t maxBytes) {
    auto fail = [&](std::string message) -> std::optional<std::string> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    const std::string name = file.string();
    std::error_code ec;
    fs::file_status st = fs::status(file, ec);
    // Tested before ec, which a missing file may set as well.
    if (st.type() == fs::file_type::not_found) return fail(fmt::format("'{}' does not exist", name));
    if (ec) return fail(fmt::format("cannot read '{}': {}", name, ec.message()));
    if (fs::is_directory(st)) return fail(fmt::format("'{}' is a directory", name));
    if (!fs::is_regular_file(st)) return fail(fmt::format("'{}' is not a regular file", name));
    std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > maxBytes) return fail(fmt::format("'{}' is larger than {}", name, sizeText(maxBytes)));

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(name.c_str(), "rb"), &std::fclose);
    if (!f) return fail(fmt::format("cannot read '{}': {}", name, std::generic_category().message(errno)));
    std::string text;
    char buffer[1 << 16];
    // The size may have changed since it was checked, so the limit holds while reading too.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, f.get())) {
        // Checked before appending, so text never exceeds maxBytes; a file of exactly that size
        // passes.
        if (text.size() + n > maxBytes)
            return fail(fmt::format("'{}' is larger than {}", name, sizeText(maxBytes)));
        text.append(buffer, n);
    }
    // fread returns 0 at the end and on an error alike; an empty file yields an empty string.
    if (std::ferror(f.get())) return fail(fmt::format("cannot read '{}': read error", name));
    return text;
}

std::shared_ptr<const JsonNode> readContentTree(const fs::path& folder, std::string_view name,
                                                std::string_view extension, std::string_view what,
                                                std::string& error, fs::path* file) {
    auto path = resolveContentPath(folder, name, extension, &error, what);
    if (!path) return nullptr;
    auto text = readTextFile(*path, &error);
    if (!text) return nullptr;
    auto parsed = JsonNode::parse(*text, path->lexically_normal().string());
    if (!parsed) {
        error = parsed.error->format();
        return nullptr;
    }
    // Written only on success; after a failure the caller's value is unchanged.
    if (file) *file = path->lexically_normal();
    return parsed.root;
}

}  // namespace engine::data
