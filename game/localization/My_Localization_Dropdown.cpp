/*
 * Keeps the dropdown's selected item, the current language and the saved index in step. On the
 * first frame and after a scene load, the control is looked up, the saved index is read and shown
 * in it, and _ChangeLang applies it. The gamepad shortcut and the user's picks end in _ChangeLang
 * as well. That method takes the index from the dropdown when there is one, so a new value must be
 * put into the control before the call or it is overwritten.
 */
#include "game/localization/My_Localization_Dropdown.h"

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/foundation/PersistentKeys.h"
#include "game/framework/localization/QuelmLocalization.h"

namespace bramko {

using OrvexEngine::Localization::Language;
using OrvexEngine::Localization::QuelmLocalization;

namespace {

constexpr int kShortcutPadButton = 2;
constexpr int kResizeAbove = 16;
constexpr int kResizeBy = 4;

}  // namespace

const std::array<Language, My_Localization_Dropdown::kItemCount>& My_Localization_Dropdown::Items() {
    // The saved index refers to this order. Moving or inserting an entry would give existing saved
    // choices another language, and the dropdown's items must follow the same order.
    static const std::array<Language, kItemCount> items = {
        Language::English, Language::French,  Language::Spanish,  Language::Italian, Language::German,
        Language::Korean,  Language::Chinese, Language::Japanese, Language::Russian, Language::Portuguese,
        Language::Polish,  Language::Czech,   Language::Danish,   Language::Finnish, Language::Hungarian,
        Language::Dutch,   Language::Swedish, Language::Thai,     Language::Turkish};
    return items;
}

std::optional<Language> My_Localization_Dropdown::LanguageOf(int index) {
    if (index < 0 || index >= kItemCount) return std::nullopt;
    return Items()[size_t(index)];
}

void My_Localization_Dropdown::readSaved() { value = world().store().getInt(keys::DropdownLanguage.name, 0); }

void My_Localization_Dropdown::onFirstFrame() {
    _Find();
    readSaved();
    if (dropdown) dropdown->setValue(value);
    _ChangeLang();
}

void My_Localization_Dropdown::onSceneLoaded(std::string_view) {
    _Find();
    readSaved();
    // Without a dropdown nothing is applied here, whereas onFirstFrame applies the saved index
    // even then.
    if (!dropdown) return;
    dropdown->setValue(value);
    _ChangeLang();
}

void My_Localization_Dropdown::onFrame() {
    auto* in = engine::input::Input::of(world());
    if (!in || !in->gamepadButtonDown(kShortcutPadButton)) return;
    if (!localization_panel || !localization_panel->activeInHierarchy()) return;
    if (!dropdown || !dropdown->gameObject().activeInHierarchy()) return;
    // Steps forward and wraps after the last item: 17 goes to 18, and 18 goes to 0 because 19 >
    // 18.
    value = value + 1 > kItemCount - 1 ? 0 : value + 1;
    dropdown->setValue(value);
    _ChangeLang();
}

void My_Localization_Dropdown::_ChangeLang() {
    if (dropdown) value = dropdown->value();
    // An index outside 0 to 18 has no language, so the current one stays.
    if (auto language = LanguageOf(value)) QuelmLocalization::ChangeLanguage(*language);
    world().store().setInt(keys::DropdownLanguage.name, value);
}

void My_Localization_Dropdown::_Find() {
    // Hidden ones too: the language panel usually sits in a closed menu when the scene starts, and the
    // saved choice must be shown there and picks must be heard once it opens.
    auto* loc = world().findFirst<My_Loc>(true);
    if (!loc) return;
    dropdown = loc->gameObject().getComponent<engine::ui::Dropdown>();
    if (!dropdown) return;
    // The handler holds a Ref instead of a bare this, so a change reported after this component is
    // gone does nothing.
    engine::Ref<My_Localization_Dropdown> self = this;
    dropdown->onValueChanged.add([self](int) {
        if (self) self->_ChangeLang();
    });
}

void My_Localization_Dropdown::_Resize() {
    if (world().store().getString(keys::ApplicationLanguage.name) != "Russian") return;
    // The limit is exclusive: 17 becomes 13 while 16 stays. Each call shrinks again, so 24 becomes
    // 20, then 16, and then stays.
    for (engine::ui::Text* t : world().findAll<engine::ui::Text>())
        if (t->fontSize > kResizeAbove) t->fontSize -= kResizeBy;
}

void My_Localization_Dropdown::_Fix(My_Loc* my_loc) {
    if (!my_loc) return;
    auto* control = my_loc->gameObject().getComponent<engine::ui::Dropdown>();
    if (!control) return;
    // Held as a Ref for the same reason as in _Find: the handler may be called after my_loc is
    // destroyed.
    engine::Ref<My_Loc> loc = my_loc;
    control->onValueChanged.add([loc](int) {
        if (loc) loc->_Reload();
    });
}

void My_Localization_Dropdown::registerType(engine::Registry& r) {
    r.add<My_Localization_Dropdown>("My_Localization_Dropdown", "game")
        .field("dropdown", &My_Localization_Dropdown::dropdown)
        .field("value", &My_Localization_Dropdown::value)
        .field("localization_panel", &My_Localization_Dropdown::localization_panel)
        .op("_ChangeLang", &My_Localization_Dropdown::_ChangeLang)
        .op("_Find", &My_Localization_Dropdown::_Find)
        .op("_Resize", &My_Localization_Dropdown::_Resize)
        .op("_Fix", &My_Localization_Dropdown::_Fix);
}

}  // namespace bramko
