#pragma once
// A choice among options. A click shows the list of options below it; a click on an option chooses
// it. Setting the value runs the listeners only when it changes.

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

struct DropdownOption {
    std::string text;
    std::string image;  ///< picture path, optional
    bool operator==(const DropdownOption&) const = default;
};

class Dropdown : public Selectable {
public:
    std::vector<DropdownOption> options;
    UiEvent<int> onValueChanged;
    /// Shows the chosen option's text / picture.
    Ref<Text> captionText;
    Ref<Image> captionImage;
    /// The shown list: its colours, and its items' height in canvas units (0: the dropdown's height).
    Color listColor{1, 1, 1, 1};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1};
    Color highlightColor{0.8f, 0.85f, 1, 1};
    float itemHeight = 0;
    int itemFontSize = 14;

    int value() const { return value_; }
    /// Clamped to the options; runs the listeners when it changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();
    /// Puts the chosen option into the caption.
    void refreshShownValue();

    bool isShown() const { return shown_; }
    void show();
    void hide();

    void onCreate() override;
    void onDisable() override { hide(); }
    void onPointerClick(const PointerEvent&) override;

    void setValueFromData(int v);

private:
    int clampValue(int v) const;
    int value_ = 0;
    bool shown_ = false;
    bool ready_ = false;
};

void registerDropdown(Registry& r);

}  // namespace engine::ui

namespace engine {
template <>
struct FieldTraits<ui::DropdownOption> {
    static constexpr const char* typeName = "option";
    static bool read(const Json& j, ui::DropdownOption& out, FieldContext& ctx, std::string& error);
    static Json write(const ui::DropdownOption& v);
    static void copy(const ui::DropdownOption& s, ui::DropdownOption& d, const CopyContext&) { d = s; }
};
}  // namespace engine
