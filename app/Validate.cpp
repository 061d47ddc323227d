#include <cstdio>

#include "app/App.h"
#include "app/Modules.h"
#include "engine/core/Log.h"
#include "engine/data/SceneReader.h"

namespace bramko {
namespace fs = std::filesystem;

engine::data::Diagnostics validateFolder(const fs::path& content) {
    engine::Registry registry;
    registerAllTypes(registry);
    engine::ProjectSettings project;
    engine::data::Diagnostics ignored;  // validateContent reads the settings again and reports them
    engine::data::readProjectSettings(content, project, ignored);
    // Loaders log what they forgive; here each such line becomes a diagnostic instead of a log line.
    engine::log::setStderr(false);
    auto diag = engine::data::validateContent(
        content,
        [&] {
            auto w = std::make_unique<engine::World>(registry);
            w->setProject(project);
            installSubsystems(*w, true);
            return w;
        },
        projectSections(), contentKinds());
    engine::log::setStderr(true);
    return diag;
}

int runValidate(const Options& o) {
    fs::path content = contentFolder(o);
    auto diag = validateFolder(content);
    std::string text = diag.format();
    if (!text.empty()) std::fputs(text.c_str(), stderr);
    if (diag.hasErrors()) {
        std::fprintf(stderr, "bramko: %zu error(s) in %s\n", diag.errorCount(), content.string().c_str());
        return 1;
    }
    std::printf("content is valid: %s\n", content.string().c_str());
    return 0;
}

}  // namespace bramko
