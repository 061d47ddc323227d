#pragma once

#include <cstdint>

namespace OrvexEngine {

/// How much Debugger lets through once logging is enabled: Default and Verbose write everything,
/// ErrorsOnly keeps only errors.
enum class LogType : std::int32_t { Default = 0, ErrorsOnly = 1, Verbose = 2 };

}  // namespace OrvexEngine
