#pragma once
// The bramko program run in-process, as the command line would run it, for the program's tests.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"

namespace app_tests {

/// Runs `bramko args...` and returns its exit code.
inline int run(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("bramko")};
    for (auto& a : args) argv.push_back(a.data());
    return bramko::runMain(int(argv.size()), argv.data());
}

inline nlohmann::json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

}  // namespace app_tests
