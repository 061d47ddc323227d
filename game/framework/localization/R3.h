/*
 * Gives compiled code a named QuelmString object for each store key, so a mistyped name fails to
 * build instead of failing a lookup at run time. The same key list stands three times in strings:
 * as the comma-separated Names, as the objects, and as the pointers from All. The three must keep
 * the same members and the same order, so a new key has to be added to each of them.
 */
#pragma once
// The store's string keys as code, in the order the key list holds them. The game's components carry
// their keys as authored text; this is for code that wants a key checked by the compiler.

#include <array>

#include "game/framework/localization/QuelmString.h"

namespace OrvexEngine::Localization {

struct R3 {
    struct strings {
        // The two literals are joined by the compiler with nothing between them, so the "_" that
        // ends the first and the "27" that starts the second make the key "_27". A space or comma
        // at the break would split that key.
        static constexpr const char* Names =
            "_1,_2,_3,_4,_5,_6,_7,_8,_9,_10,_11,_12,_13,_14,_15,_16,_17,_19,_18,_20,_21,_22,_23,_24,_25,_26,_"
            "27,_28,_29,_30,_31,_32,_33,_34,_35,_36,_37,_38";
        // Being static inline, each key is one object shared by all the files that include this
        // header, and needs no definition in a source file.
        static inline const QuelmString _1{"_1"};
        static inline const QuelmString _2{"_2"};
        static inline const QuelmString _3{"_3"};
        static inline const QuelmString _4{"_4"};
        static inline const QuelmString _5{"_5"};
        static inline const QuelmString _6{"_6"};
        static inline const QuelmString _7{"_7"};
        static inline const QuelmString _8{"_8"};
        static inline const QuelmString _9{"_9"};
        static inline const QuelmString _10{"_10"};
        static inline const QuelmString _11{"_11"};
        static inline const QuelmString _12{"_12"};
        static inline const QuelmString _13{"_13"};
        static inline const QuelmString _14{"_14"};
        static inline const QuelmString _15{"_15"};
        static inline const QuelmString _16{"_16"};
        static inline const QuelmString _17{"_17"};
        // _19 stands before _18 here, in Names and in All, so a key's number does not give its
        // position: All()[17] is _19 and All()[18] is _18.
        static inline const QuelmString _19{"_19"};
        static inline const QuelmString _18{"_18"};
        static inline const QuelmString _20{"_20"};
        static inline const QuelmString _21{"_21"};
        static inline const QuelmString _22{"_22"};
        static inline const QuelmString _23{"_23"};
        static inline const QuelmString _24{"_24"};
        static inline const QuelmString _25{"_25"};
        static inline const QuelmString _26{"_26"};
        static inline const QuelmString _27{"_27"};
        static inline const QuelmString _28{"_28"};
        static inline const QuelmString _29{"_29"};
        static inline const QuelmString _30{"_30"};
        static inline const QuelmString _31{"_31"};
        static inline const QuelmString _32{"_32"};
        static inline const QuelmString _33{"_33"};
        static inline const QuelmString _34{"_34"};
        static inline const QuelmString _35{"_35"};
        static inline const QuelmString _36{"_36"};
        static inline const QuelmString _37{"_37"};
        static inline const QuelmString _38{"_38"};
        /// Every key above, in declaration order.
        static std::array<const QuelmString*, 38> All() {
            // The size 38 is written by hand in the return type. A longer list does not compile,
            // but a shorter one does and leaves null pointers at the end.
            return {&_1,  &_2,  &_3,  &_4,  &_5,  &_6,  &_7,  &_8,  &_9,  &_10, &_11, &_12, &_13,
                    &_14, &_15, &_16, &_17, &_19, &_18, &_20, &_21, &_22, &_23, &_24, &_25, &_26,
                    &_27, &_28, &_29, &_30, &_31, &_32, &_33, &_34, &_35, &_36, &_37, &_38};
        }
    };
    struct audios {
        static constexpr const char* Names = "";
    };
    struct sprites {
        static constexpr const char* Names = "";
    };
};

}  // namespace OrvexEngine::Localization
