#include "app/Watch.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace bramko {
namespace fs = std::filesystem;

namespace {

// What a saved level can be made of; sounds and fonts are read once per run.
bool watched(const fs::path& p) {
    std::string ext = p.extension().string();
    return ext == ".json" || ext == ".tsj" || ext == ".png";
}

// Puts the hero back where he stood before the reload. It is added after his own components, so its
// first-frame call follows the one that places him at the checkpoint or the level start.
class PutBack : public engine::Behaviour {
public:
    engine::Vec3 at;
    void onFirstFrame() override {
        transform().setPosition(at);
        world().destroy(this);
    }
};

}  // namespace

SceneWatcher::SceneWatcher(engine::World& world, fs::path content, bool onScreen, double checkEvery)
    : world_(world), content_(std::move(content)), onScreen_(onScreen), checkEvery_(checkEvery) {
    files_ = snapshot();
    lastCheck_ = std::chrono::steady_clock::now();
}

std::map<fs::path, SceneWatcher::Stamp> SceneWatcher::snapshot() const {
    std::map<fs::path, Stamp> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(content_, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || !watched(it->path())) continue;
        auto time = it->last_write_time(ec);
        auto size = it->file_size(ec);
        if (!ec) out[it->path()] = {time, size};
    }
    return out;
}

bool SceneWatcher::poll() {
    auto now = std::chrono::steady_clock::now();
    if (now - lastCheck_ < checkEvery_) return false;
    lastCheck_ = now;
    auto files = snapshot();
    if (files == files_) return false;
    files_ = std::move(files);
    reload();
    return true;
}

void SceneWatcher::reload() {
    std::string scene = world_.activeScene().name;
    engine::GameObject* hero = world_.findWithTag("Player");
    std::optional<engine::Vec3> heroAt;
    if (hero) heroAt = hero->transform().position();
    std::vector<engine::GameObject*> oldTemplates = world_.templateScene().roots();
    // Everything is read again from the files; what the running scene holds stays valid meanwhile.
    world_.assets().clear();
    std::string error;
    if (!world_.loadSceneNow(scene, &error)) {
        ++failures_;
        error_ = error;
        engine::log::error("--watch: {} (the running scene is kept)", error);
        show("Not loaded, still playing the last good version:\n" + error);
        return;
    }
    ++reloads_;
    error_.clear();
    show("");
    for (engine::GameObject* t : oldTemplates) world_.destroyImmediate(t);
    engine::log::info("--watch: reloaded '{}'", scene);
    if (engine::GameObject* fresh = world_.findWithTag("Player"); fresh && heroAt)
        fresh->addComponent<PutBack>()->at = *heroAt;
}

void SceneWatcher::show(const std::string& message) {
    if (!onScreen_) return;
    if (!banner_) {
        // A strip along the top of the screen that survives the reloads.
        banner_ = &world_.createObject("Watch");
        world_.surviveSceneLoads(*banner_);
        auto* canvas = banner_->addComponent<engine::ui::Canvas>();
        canvas->sortingOrder = 1000;
        engine::GameObject& strip = world_.createObject("Message", &banner_->transform());
        auto* rect = strip.addComponent<engine::ui::UiRect>();
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {0, 160};
        auto* back = strip.addComponent<engine::ui::Image>();
        back->color = {0.1f, 0, 0, 0.85f};
        back->raycastTarget = false;
        engine::GameObject& line = world_.createObject("Text", &strip.transform());
        auto* lineRect = line.addComponent<engine::ui::UiRect>();
        lineRect->anchorMin = {0, 0};
        lineRect->anchorMax = {1, 1};
        lineRect->sizeDelta = {-24, -16};
        auto* text = line.addComponent<engine::ui::Text>();
        text->fontSize = 18;
        text->color = {1, 0.85f, 0.8f, 1};
        text->raycastTarget = false;
    }
    banner_->transform().find("Message/Text")->gameObject().getComponent<engine::ui::Text>()->text = message;
    banner_->setActive(!message.empty());
}

}  // namespace bramko
