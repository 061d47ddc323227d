#pragma once
// Writing what the program produces (world dumps, recordings) to a path the user named.

#include <string>
#include <string_view>

namespace bramko {

/// Writes `text` to `target`. "-" is standard output. A regular file, or a path where nothing is yet, is
/// replaced atomically through a temporary file of an exclusive name in the same folder; anything else
/// (a device, a FIFO, a link to one) is written straight, as a shell's redirection would. False with
/// the reason in `error`.
bool writeOutputFile(const std::string& target, std::string_view text, std::string& error);

}  // namespace bramko
