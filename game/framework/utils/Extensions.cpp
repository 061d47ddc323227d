/*
 * Holds one shared letter set, filled on the first call.
 */
#include "game/framework/utils/Extensions.h"

namespace OrvexEngine::Extensions {

const std::set<char>& Extensions::Alphabet() {
    static const std::set<char> alphabet = [] {
        std::set<char> letters;
        // Relies on the letters having consecutive codes, as in ASCII.
        for (char c = 'a'; c <= 'z'; ++c) letters.insert(c);
        return letters;
    }();
    return alphabet;
}

}  // namespace OrvexEngine::Extensions
