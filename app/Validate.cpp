#include <cstdio>

#include "app/App.h"
#include "app/Modules.h"
#include "engine/data/SceneReader.h"

namespace bramko {
namespace fs = std::filesystem;

int runValidate(const Options& o) {
    fs::path content = contentFolder(o);
    engine::Registry registry;
    registerAllTypes(registry);
    engine::ProjectSettings project;
    engine::data::Diagnostics projectDiag;
    engine::data::readProjectSettings(content, project, projectDiag);  // validate reports its errors
    auto diag = engine::data::validateContent(content, [&] {
        auto w = std::make_unique<engine::World>(registry);
        w->setProject(project);
        installSubsystems(*w, true);
        return w;
    });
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
