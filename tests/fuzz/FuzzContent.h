#pragma once
// What the content fuzz targets share: a scratch copy of the shipped content (so fuzzed files can name
// real prefabs, sprites and sounds) and a headless world with every engine and game type.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"

namespace fuzzing {

/// The scratch content folder, made on first use; logging is switched off with it.
const std::filesystem::path& contentRoot();

/// Writes the input as a file under contentRoot().
void writeInput(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size);

/// A headless world reading contentRoot(), with every module installed.
std::unique_ptr<engine::World> makeWorld();

}  // namespace fuzzing
