#pragma once
// The bramko program: play, headless runs and content validation.

#include <filesystem>

#include "app/Options.h"

namespace bramko {

/// The content folder: the option, else $BRAMKO_CONTENT, else the one this build was made from.
std::filesystem::path contentFolder(const Options& o);

int runHeadless(const Options& o);
int runValidate(const Options& o);
int runPlay(const Options& o);
int runMain(int argc, char** argv);

}  // namespace bramko
