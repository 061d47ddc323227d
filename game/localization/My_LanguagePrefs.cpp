/*
 * Activates the object's first child on the first frame; an object without children is left alone.
 */
#include "game/localization/My_LanguagePrefs.h"

namespace bramko {

void My_LanguagePrefs::onFirstFrame() {
    if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(true);
}

void My_LanguagePrefs::registerType(engine::Registry& r) {
    r.add<My_LanguagePrefs>("My_LanguagePrefs", "game");
}

}  // namespace bramko
