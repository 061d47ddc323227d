/*
 * Decides at creation whether to ask the player for a rating, and records the answer. One stored
 * integer carries the whole state: a count that rises with each creation of the manager, or
 * kAnswered once the player has said yes or never. onCreate either hides the object or fades the
 * popup in, and the buttons lead to Answer, which saves, fades the popup out and may open the
 * store page. That page comes from the project's store section, which ReadStoreSection checks.
 */
#include "game/framework/ui/RateUsManager.h"

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/data/SceneReader.h"
#include "engine/platform/Platform.h"
#include "game/framework/interpolation/CanvasGroupExtensions.h"

namespace OrvexEngine {

namespace {

constexpr const char* kSection = "store";
constexpr const char* kPage = "page";
// Counts start at 0 and rise, so a negative value cannot be mistaken for one.
constexpr int kAnswered = -1;

}  // namespace

// Gives an empty string when the section or the page is missing, or the page is not a string;
// Answer then opens nothing.
std::string RateUsManager::StorePage(engine::World& w) {
    auto section = engine::data::projectSection(w.project(), kSection);
    const engine::data::JsonNode* page = section ? section->find(kPage) : nullptr;
    return page && page->isString() ? page->asString() : std::string();
}

// Reports problems to diag and changes nothing. Unknown settings are reported one by one before
// the page is checked, so a single pass can show several errors.
void RateUsManager::ReadStoreSection(const engine::data::JsonNode& section, engine::data::Diagnostics& diag) {
    if (!section.isObject()) {
        diag.error(section,
                   "the store section is an object with \"page\", found " + std::string(section.describe()));
        return;
    }
    for (const engine::data::JsonNode& member : section)
        if (member.key() != kPage)
            diag.error(member, "the store section has no setting '" + member.key() + "'");
    const engine::data::JsonNode* page = section.find(kPage);
    // The page is optional, so leaving it out is not an error.
    if (!page) return;
    if (!page->isString()) {
        diag.error(*page, "page is the store page's address, found " + std::string(page->describe()));
        return;
    }
    // checkUrl returns the reason for a refusal, and an empty reason means the address was
    // accepted.
    if (std::string why = engine::platform::Platform::checkUrl(page->asString()); !why.empty())
        diag.error(*page, "page cannot be opened: " + why);
}

void RateUsManager::onCreate() {
    // The popup starts invisible, so it does not show before the fade or while the count is too
    // low.
    if (popupCanvasGroup) popupCanvasGroup->alpha = 0;
    engine::Ref<RateUsManager> self = this;
    // Ties a button to its answer. A button that is not set is skipped, and the weak reference
    // turns a click into nothing once the manager is gone.
    auto on = [self](engine::Ref<engine::ui::Button>& button, int stored, bool openStore) {
        if (button)
            button->onClick.add([self, stored, openStore] {
                if (RateUsManager* r = self.get()) r->Answer(stored, openStore);
            });
    };
    on(btnYes, kAnswered, true);
    // Later stores 0, so the count starts over and the popup returns after another full round; the
    // other two buttons end the asking.
    on(btnLater, 0, false);
    on(btnNever, kAnswered, false);

    engine::Store& store = world().store();
    const int n = store.getInt(NUM_OF_LEVEL_PLAYED, 0);
    if (n == kAnswered) {
        gameObject().setActive(false);
        return;
    }
    // With a threshold of 3, the first two creations store 1 and 2, and the third finds 2 + 1 = 3
    // and shows the popup. Nothing is stored in that case, so a popup left unanswered comes back
    // at the next creation.
    if (n + 1 < NumberOfLevelPlayedToShowRateUs) {
        store.setInt(NUM_OF_LEVEL_PLAYED, n + 1);
        gameObject().setActive(false);
    } else {
        ShowPopup();
    }
    store.flush();
}

void RateUsManager::Answer(int stored, bool openStore) {
    engine::World& w = world();
    w.store().setInt(NUM_OF_LEVEL_PLAYED, stored);
    // The answer is written out before the store page opens, so it is kept even if the player does
    // not come back to the game.
    w.store().flush();
    HidePopup();
    if (!openStore) return;
    const std::string page = StorePage(w);
    if (auto* p = engine::platform::Platform::of(w); p && !page.empty()) p->openUrl(page);
}

void RateUsManager::ShowPopup() {
    // The fade does nothing until Start is called on it, and without a canvas group there is
    // nothing to fade.
    if (engine::ui::UiGroup* g = popupCanvasGroup.get())
        Extensions::CanvasGroupExtensions::DOFadeIn(*g, kFade)->Start();
}

void RateUsManager::HidePopup() {
    if (engine::ui::UiGroup* g = popupCanvasGroup.get())
        Extensions::CanvasGroupExtensions::DOFadeOut(*g, kFade)->Start();
}

void RateUsManager::registerType(engine::Registry& r) {
    r.add<RateUsManager>("RateUsManager", "framework")
        .field("NumberOfLevelPlayedToShowRateUs", &RateUsManager::NumberOfLevelPlayedToShowRateUs)
        .field("iOSURL", &RateUsManager::iOSURL)
        .field("ANDROIDURL", &RateUsManager::ANDROIDURL)
        .field("btnYes", &RateUsManager::btnYes)
        .field("btnLater", &RateUsManager::btnLater)
        .field("btnNever", &RateUsManager::btnNever)
        .field("popupCanvasGroup", &RateUsManager::popupCanvasGroup)
        .field("NUM_OF_LEVEL_PLAYED", &RateUsManager::NUM_OF_LEVEL_PLAYED);
}

}  // namespace OrvexEngine
