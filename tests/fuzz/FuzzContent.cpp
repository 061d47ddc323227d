/*
 * Prepares the files and worlds that the content fuzz targets run on. The first call of
 * contentRoot copies the content folder to a temporary place, writeInput overwrites files there,
 * and makeWorld builds a world that reads from it. A target has to write its input before loading
 * it, and the source tree itself stays untouched.
 */
#include "tests/fuzz/FuzzContent.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/Modules.h"
#include "engine/core/Log.h"
#include "engine/data/SceneReader.h"

namespace fuzzing {
namespace fs = std::filesystem;

const fs::path& contentRoot() {
    static const fs::path root = [] {
        engine::log::setLevel(engine::log::Level::Off);
        std::string tmpl = (fs::temp_directory_path() / "bramko-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X's in the string's own buffer, so tmpl holds the real folder
        // name afterwards.
        if (!mkdtemp(tmpl.data())) std::abort();
        fs::path r = fs::path(tmpl) / "content";
        fs::copy(fs::path(BRAMKO_SOURCE_DIR) / "content", r, fs::copy_options::recursive);
        return r;
    }();
    return root;
}

void writeInput(const fs::path& relative, const std::uint8_t* data, std::size_t size) {
    // Truncating matters because the same path is used for input after input; the tail of a longer
    // one would otherwise remain.
    std::ofstream(contentRoot() / relative, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::unique_ptr<engine::World> makeWorld() {
    static engine::Registry* registry = [] {
        auto* r = new engine::Registry;  // lives as long as the process: worlds point at it
        bramko::registerAllTypes(*r);
        return r;
    }();
    auto w = std::make_unique<engine::World>(*registry);
    engine::ProjectSettings project;
    engine::data::Diagnostics ignored;
    engine::data::readProjectSettings(contentRoot(), project, ignored);
    // The scene target loads a scene by the name "Fuzz", so the name joins the build list read
    // from the project.
    project.buildList.push_back("Fuzz");
    w->setProject(project);
    engine::data::installContent(*w, contentRoot());
    bramko::installSubsystems(*w, true);
    return w;
}

}  // namespace fuzzing
