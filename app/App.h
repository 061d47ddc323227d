#pragma once
// The bramko program: play, headless runs and content validation.

#include <filesystem>
#include <functional>

#include "app/Options.h"
#include "engine/core/World.h"

namespace bramko {

/// The content folder: the option, else $BRAMKO_CONTENT, else the one this build was made from.
std::filesystem::path contentFolder(const Options& o);

/// The registry and the world of one run.
struct Game {
    engine::Registry registry;
    std::unique_ptr<engine::World> world;
};

/// Runs once the world has its modules and store, before the start scene loads; false (with error)
/// stops the start.
using BeforeScene = std::function<bool(engine::World&, std::string& error)>;

/// Makes a world with every module, the project settings, the content and the store installed, and
/// loads the start scene (o.scene or the project's). False with the message on any error.
bool makeGame(Game& g, const Options& o, bool headless, std::string& error,
              const BeforeScene& beforeScene = {});

/// Prints "bramko: message" to standard error; returns the exit code 1.
int fail(const std::string& message);

/// Ends a run on any way out: the world's quit moment (once) and the store saved. Returns `code`, or 1
/// with the message when the store could not be saved (a full disk, a read-only folder).
int finishRun(engine::World& w, int code);

int runHeadless(const Options& o);
int runValidate(const Options& o);
int runPlay(const Options& o);
int runMain(int argc, char** argv);

}  // namespace bramko
