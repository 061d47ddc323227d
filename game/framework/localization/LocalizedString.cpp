/*
 * Writes the current language's value for a key into a text component and restyles UI texts to
 * suit that language. At the first frame a component applies the font switch, finds its text,
 * waits for the localization store and joins a static list; each language change then refreshes
 * the listed components of the running world. The text comes from the store's current entry, while
 * the font switch reads the language name from the persistent store, so that name must be written
 * before a refresh starts.
 */
#include "game/framework/localization/LocalizedString.h"

#include <algorithm>

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/framework/core/Debugger.h"
#include "game/framework/core/Orvex.h"
#include "game/framework/localization/QuelmLocalization.h"

namespace OrvexEngine::Localization {

namespace {

constexpr const char* kDisplayFont = "_Fonts/Bramko_font";
constexpr const char* kCyrillicFont = "_Fonts/Pattaya-Regular";
/// Canvas units every language but Russian sits below the authored height.
constexpr float kDisplayDrop = 5;

std::shared_ptr<engine::ui::Font> LoadFont(engine::World& w, const char* name) {
    std::string error;
    return w.assets().load<engine::ui::Font>(name, error);
}

// The menu-text wobble keeps its own base height; it must wobble around the new one.
void MoveWobbleBase(engine::GameObject& o, float height) {
    // The component and its field are reached by name through the registry; an object without them
    // is left alone.
    engine::Component* wobble = o.getComponent("My_Move");
    if (!wobble || !wobble->type()) return;
    const engine::FieldInfo* y = wobble->type()->field("y");
    if (!y) return;
    // The field reader demands a context, but a plain number needs neither deferred object
    // references nor assets, so both hooks do nothing.
    struct NoContext : engine::FieldContext {
        void resolveLater(const engine::Json&, const std::type_info&,
                          std::function<bool(engine::Object*)>) override {}
        std::shared_ptr<engine::Asset> loadAsset(const std::type_info&, const std::string&,
                                                 std::string&) override {
            return nullptr;
        }
    } ctx;
    std::string error;
    y->read(*wobble, engine::Json(height), ctx, error);
}

}  // namespace

std::vector<engine::Ref<LocalizedString>>& LocalizedString::Registered() {
    static std::vector<engine::Ref<LocalizedString>> registry;
    return registry;
}

void LocalizedString::OnLanguageChanged() {
    auto& registry = Registered();
    std::erase_if(registry, [](const engine::Ref<LocalizedString>& r) { return !r; });
    // A refresh may start components that register themselves: walk a copy.
    const std::vector<engine::Ref<LocalizedString>> now = registry;
    for (const engine::Ref<LocalizedString>& r : now)
        if (LocalizedString* s = r.get(); s && &s->world() == engine::World::current())
            s->_OnLanguageChanged();
}

void LocalizedString::onFirstFrame() {
    // This runs before the target lookup, so the baseline size and height are normally taken from
    // the authored values, ahead of any refresh.
    _My_Font();
    // Both kinds use the same text component; the type only decides which of the two references is
    // filled, and _OnLanguageChanged writes through that one.
    engine::Ref<engine::ui::Text>& target = type == TextComponentType::Text ? label : textMesh;
    target = gameObject().getComponent<engine::ui::Text>();
    if (!target) {
        Debugger::LogError(
            type == TextComponentType::Text
                ? "There is no UI Text component attached to the gameobject: " + gameObject().name
                : "There is no TextMesh component attached to the gameobject: " + gameObject().name,
            &gameObject());
        return;
    }
    if (QuelmLocalization::LoadIfNotInScene()) {
        // The callback may fire after this component is destroyed, hence the reference and the
        // test inside.
        engine::Ref<LocalizedString> self = this;
        Orvex::When([] { return QuelmLocalization::IsInitialized(); },
                    [self] {
                        if (self) self->_OnLanguageChanged();
                    });
    }
    auto& registry = Registered();
    std::erase_if(registry,
                  [](const engine::Ref<LocalizedString>& r) { return !r; });  // gone with their scenes
    if (std::find(registry.begin(), registry.end(), engine::Ref<LocalizedString>(this)) == registry.end())
        registry.push_back(this);
}

void LocalizedString::_OnLanguageChanged() {
    std::string value = QuelmLocalization::GetValueOf(key).value_or(std::string());
    if (type == TextComponentType::Text && label)
        label->text = value;
    else if (type == TextComponentType::TextMesh && textMesh)
        textMesh->text = value;
    _My_Font();
}

// Works from the baseline, not the shown size: 41 gives 21, 30 gives 16, 20 gives 13 and 12 gives
// 7, while Japanese, Thai and Chinese turn 30 into 28. Outside those three languages, 40, 13 and
// sizes below 9 match no range and return the current size.
int LocalizedString::SizeFor(const std::string& language, int max, int current) {
    if (language == "Japanese" || language == "Thai" || language == "Chinese") return max - 2;
    if (max >= 41) return max - 20;
    if (max >= 21 && max <= 39) return max - 14;
    if (max >= 14 && max <= 20) return max - 7;
    if (max >= 9 && max <= 12) return max - 5;
    return current;
}

void LocalizedString::_My_Font() {
    if (type == TextComponentType::TextMesh) return;  // a world text keeps its authored look
    engine::World& w = world();
    auto* text = gameObject().getComponent<engine::ui::Text>();
    auto* rect = gameObject().getComponent<engine::ui::UiRect>();
    if (!text || !rect) return;
    _text = text;
    curr = text->fontSize;
    english_font = LoadFont(w, kDisplayFont);
    cyrilic_font = LoadFont(w, kCyrillicFont);
    // The baseline is taken once because later calls see values this method has already changed.
    // Taken again each time, a size of 30 would shrink to 16 and then 9, and the text would sink 5
    // units per switch.
    if (!one_time) {
        max = text->fontSize;
        anchor_y = rect->anchoredPosition().y;
        one_time = true;
    }
    std::string language = w.store().getString(QuelmLocalization::ApplicationLanguagePreferenceKey);
    float height = anchor_y;
    if (language == "Russian") {
        text->font = cyrilic_font;
        text->fontSize = max;
    } else {
        curr = SizeFor(language, max, curr);
        text->font = english_font;
        text->fontSize = curr;
        anchor_curr = anchor_y - kDisplayDrop;
        height = anchor_curr;
    }
    // Only the height changes, and it is computed from the baseline: an authored 100 gives 95 for
    // English and 100 again for Russian.
    rect->setAnchoredPosition({rect->anchoredPosition().x, height});
    MoveWobbleBase(gameObject(), height);
}

void LocalizedString::registerType(engine::Registry& r) {
    r.add<LocalizedString>("LocalizedString", "framework")
        .field("type", &LocalizedString::type)
        .field("key", &LocalizedString::key)
        .field("special_size", &LocalizedString::special_size)
        .op("_OnLanguageChanged", &LocalizedString::_OnLanguageChanged)
        .op("_My_Font", &LocalizedString::_My_Font);
}

}  // namespace OrvexEngine::Localization
