/*
 * Keeps a dropdown's chosen index within its options and mirrors the choice into the caption's
 * text and picture. Setting the value clamps it and refreshes the caption, and only setValue()
 * runs the listeners. A value from scene data waits unclamped until onCreate(). The first part
 * reads and writes options as JSON, either a plain text or an object.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

bool FieldTraits<ui::DropdownOption>::read(const Json& j, ui::DropdownOption& out, FieldContext&,
                                           std::string& error) {
    out = {};
    if (j.is_string()) {
        out.text = j.get<std::string>();
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Unknown keys are refused, so a misspelt one is reported rather than ignored.
            if (it.key() != "text" && it.key() != "image") {
                error = "an option has no key '" + it.key() + "' (it has text and image)";
                return false;
            }
            if (!it.value().is_string()) {
                error = "option " + it.key() + " must be a string";
                return false;
            }
        }
        out.text = j.value("text", "");
        out.image = j.value("image", "");
        return true;
    }
    error = "expected an option: a text, or {\"text\": ..., \"image\": ...}";
    return false;
}

Json FieldTraits<ui::DropdownOption>::write(const ui::DropdownOption& v) {
    // An option without a picture goes back to the short form, which read() accepts as well.
    if (v.image.empty()) return v.text;
    return Json{{"text", v.text}, {"image", v.image}};
}

}  // namespace engine

namespace engine::ui {

int Dropdown::clampValue(int v) const {
    if (options.empty()) return 0;
    return std::clamp(v, 0, int(options.size()) - 1);
}

void Dropdown::setValueFromData(int v) {
    // Before onCreate() the options may not have been read yet, and clamping against an empty list
    // would turn the value into 0.
    if (ready_)
        setValueWithoutNotify(v);
    else
        value_ = v;
}

void Dropdown::setValueWithoutNotify(int v) {
    value_ = clampValue(v);
    refreshShownValue();
}

void Dropdown::setValue(int v) {
    int nv = clampValue(v);
    // Compares after clamping: with three options and value 2, setValue(9) becomes 2 and runs no
    // listeners.
    if (nv == value_) {
        refreshShownValue();
        return;
    }
    value_ = nv;
    refreshShownValue();
    onValueChanged.invoke(this, "onValueChanged", value_);
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, {}});
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    // With no options value_ is 0 but nothing is chosen, so the caption is emptied.
    const DropdownOption* o =
        value_ >= 0 && value_ < int(options.size()) ? &options[size_t(value_)] : nullptr;
    if (Text* t = captionText.get()) t->text = o ? o->text : std::string();
    if (Image* i = captionImage.get()) i->sprite = o ? o->image : std::string();
}

void Dropdown::show() {
    if (isInteractable()) shown_ = true;
}
void Dropdown::hide() { shown_ = false; }

void Dropdown::onCreate() {
    onValueChanged.check(*this, "onValueChanged");
    // From here on data changes are clamped at once; the starting value is clamped and shown
    // without running the listeners.
    ready_ = true;
    value_ = clampValue(value_);
    refreshShownValue();
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (shown_)
        hide();
    else
        show();
}

void registerDropdown(Registry& r) {
    r.add<Dropdown>("Dropdown", "ui", "Selectable")
        .field("options", &Dropdown::options)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .field("captionText", &Dropdown::captionText)
        .field("captionImage", &Dropdown::captionImage)
        .field("listColor", &Dropdown::listColor)
        .field("itemTextColor", &Dropdown::itemTextColor)
        .field("highlightColor", &Dropdown::highlightColor)
        .field("itemHeight", &Dropdown::itemHeight)
        .field("itemFontSize", &Dropdown::itemFontSize)
        .property("value", &Dropdown::value, &Dropdown::setValueFromData)
        .op("SetValue", &Dropdown::setValue)
        .op("Show", &Dropdown::show)
        .op("Hide", &Dropdown::hide);
}

}  // namespace engine::ui
