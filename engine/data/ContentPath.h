#pragma once
// Turning names found in data (scenes, prefabs, assets) into files, without ever leaving the content
// folder, and reading those files whole.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::data {

/// Files larger than this are refused rather than read into memory.
inline constexpr std::uintmax_t kMaxContentFileBytes = 64u << 20;

/// The file `root/name + extension` (extension with or without its dot; empty for none), as long as it
/// stays inside root. Refuses empty names, absolute paths, `..` and empty components, backslashes,
/// control characters, and names that reach outside root through a symbolic link. The file need not
/// exist. On refusal returns nullopt and sets *error (when given) to a message such as
/// "resource path '../x' leaves the content folder"; `what` names the kind of name in that message.
std::optional<std::filesystem::path> resolveContentPath(const std::filesystem::path& root,
                                                        std::string_view name, std::string_view extension,
                                                        std::string* error,
                                                        std::string_view what = "resource path");

/// The whole content of a regular file. On failure returns nullopt and sets *error (when given) to a
/// message naming the file: missing, a directory, unreadable, or larger than maxBytes.
std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string* error,
                                        std::uintmax_t maxBytes = kMaxContentFileBytes);

class JsonNode;

/// Reads the JSON file `folder/name + extension` (checked as resolveContentPath does) into the
/// positioned tree, with the nesting limit every reader shares. On failure returns null and sets error
/// to a message naming the file and, for a syntax error, its line and column. file (when given)
/// receives the path that was read, for later messages.
std::shared_ptr<const JsonNode> readContentTree(const std::filesystem::path& folder, std::string_view name,
                                                std::string_view extension, std::string_view what,
                                                std::string& error, std::filesystem::path* file = nullptr);

}  // namespace engine::data
