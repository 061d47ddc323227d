#pragma once
// Shows the text of one key of the localization store on a UI text (or a world text) and adapts the
// font, size and height of a UI text to the stored language: Russian in the Cyrillic font at the
// authored size and height; every other language in the display font, smaller, 5 units lower.

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace OrvexEngine::Localization {

enum class TextComponentType { Text = 0, TextMesh = 1 };

class LocalizedString : public engine::Behaviour {
public:
    /// Text: a UI text on a screen canvas. TextMesh: a text in the world (a UI text on a world
    /// canvas); its size and height are left as authored.
    TextComponentType type = TextComponentType::Text;
    std::string key;
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Text> textMesh;
    /// Settable in scene data; nothing reads it.
    bool special_size = false;

    /// Refreshes every registered text, in registration order; texts destroyed since are skipped.
    static void OnLanguageChanged();
    /// The text becomes the key's value in the current language (empty when there is none), then the
    /// font switch runs.
    void _OnLanguageChanged();
    /// Font, size and height for the stored language, from the baseline taken at the first switch.
    void _My_Font();

    // The font switch's state.
    engine::Ref<engine::ui::Text> _text;
    std::shared_ptr<engine::ui::Font> english_font;
    std::shared_ptr<engine::ui::Font> cyrilic_font;
    bool one_time = false;
    int max = 0;
    int curr = 0;
    float anchor_y = 0;
    float anchor_curr = 0;

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

    /// The size every language but Russian shows for a baseline size `max` ("current" stands for the
    /// size the text has now, kept for the sizes the table leaves alone).
    static int SizeFor(const std::string& language, int max, int current);

private:
    static std::vector<engine::Ref<LocalizedString>>& Registered();
};

}  // namespace OrvexEngine::Localization

namespace engine {
template <>
struct EnumNames<OrvexEngine::Localization::TextComponentType> {
    static constexpr const char* const kNames[] = {"Text", "TextMesh"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 2;
};
}  // namespace engine
