#pragma once
// The project's "render" section: {"sortingLayers": ["Background", "Default", "Front"]}, the sorting
// layers from back to front.

#include <string>
#include <vector>

#include "engine/data/Diagnostics.h"

namespace engine::render {

struct RenderSettings {
    std::vector<std::string> sortingLayers{"Default"};
};

/// Reads the section into out; each problem goes to diag at its place and leaves that setting as it was.
void readRenderSection(const data::JsonNode& section, RenderSettings& out, data::Diagnostics& diag);

}  // namespace engine::render
