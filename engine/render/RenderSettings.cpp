/*
 * Checks the project's render section and reads its layer names, reporting problems as it goes and
 * storing the list only when every entry is good.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine::render {

void readRenderSection(const data::JsonNode& section, RenderSettings& out, data::Diagnostics& diag) {
    if (!section.isObject()) {
        diag.error(section, "the render section is an object, found " + std::string(section.describe()));
        return;
    }
    for (const data::JsonNode& k : section)
        if (k.key() != "sortingLayers")
            diag.errorAtKey(k, "render settings have no '" + k.key() + "'" +
                                   data::didYouMean(k.key(), {"sortingLayers"}));
    const data::JsonNode* list = section.find("sortingLayers");
    if (!list) return;
    // Refusing an empty list matters to RenderSystem::sortingLayerIndex, which falls back to the
    // first layer.
    if (!list->isArray() || list->empty()) {
        diag.error(*list, "sortingLayers is a list of layer names, back to front");
        return;
    }
    std::vector<std::string> names;
    bool ok = true;
    for (const data::JsonNode& n : *list) {
        std::string name;
        if (!data::readString(n, name, diag, "a sorting layer")) {
            ok = false;
        } else if (std::find(names.begin(), names.end(), name) != names.end()) {
            diag.error(n, "sorting layer '" + data::printable(name) + "' is named twice");
            ok = false;
        }
        names.push_back(name);
    }
    // A bad entry does not stop the loop, so later ones are reported too, but the list is taken
    // whole or not at all: "Back", "Front", "Back" leaves out unchanged.
    if (ok) out.sortingLayers = names;
}

}  // namespace engine::render
