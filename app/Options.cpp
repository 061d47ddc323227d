/*
 * Turns the argument list into an Options value or a single error message. parseOptions takes an
 * optional leading `validate`, then walks the flags from left to right and stops at the first
 * error; a repeated flag replaces its earlier value. Number flags go through parseNumber for the
 * syntax and then check their own range. Rules about flags that exclude each other mostly wait
 * until the walk is over, so they hold in whatever order the flags came.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace bramko {

const char* usageText() {
    return "usage:\n"
           "  bramko [--scene NAME] [--fullscreen] [--frames N] [--screenshot FILE]   play\n"
           "  bramko --headless [--scene NAME] [--frames N | --seconds S] [--dt S] [--seed N]\n"
           "         [--input FILE] [--dump FILE] [--prefs DIR] [--screenshot FILE]\n"
           "  bramko validate [DIR]        load every scene and prefab, report every error\n"
           "  common: --content DIR (the content folder), --prefs DIR (where progress is kept),\n"
           "          --reset (forget all progress and settings, then start)\n"
           "          --watch (reload the running scene in place when a content file is saved)\n"
           "  play and headless:\n"
           "    --record FILE    write what the player did as an input timeline, with each frame's time\n"
           "                     step and the world state hashes; --headless --input FILE replays it and\n"
           "                     stops at the first frame whose state differs from the recording\n"
           "    --hash-every N   after every N frames (1 to 2147483647) print a line\n"
           "                     'hash FRAMES HEX' (FRAMES: frames run so far; HEX: 16 hexadecimal\n"
           "                     digits of the world state hash) on standard output; with --record,\n"
           "                     hashes are recorded every N frames (else every frame)\n"
           "  the dump (--dump FILE, or - for standard output) holds the state hash of the world as "
           "\"hash\"\n";
}

namespace {

// Far beyond any real run, and small enough that seconds / dt stays an exact whole number of frames.
constexpr double kMaxSeconds = 1e7;
// The error texts for --frames and --seconds spell their limits out in digits, so a changed limit
// needs a changed text. The --hash-every message is built from its constant, but usageText repeats
// that number too.
constexpr std::int64_t kMaxFrames = 1'000'000'000'000;
// Frames between hash lines: any positive 32-bit count.
constexpr std::int64_t kMaxHashEvery = 2147483647;

// True when the whole string is one number that fits T. Callers must not use `out` after false,
// since the integer branch may already have written to it: "12x" stores 12 and then fails.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            double v = std::stod(s, &used);
            // stod stops at the first character it cannot use, so "0.5s" uses 3 of 4 characters
            // and is refused here. It also reads "inf" and "nan", which would slip through later
            // range checks such as `s < 0`, as comparisons with NaN are false.
            if (used != s.size() || !std::isfinite(v)) return false;
            out = T(v);
            return true;
        } catch (...) {
            // stod throws both when there is no number at all and when the value is out of range.
            return false;
        }
    } else {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        // from_chars reports success for "60fps" with the pointer left at "f", so the end has to
        // be compared as well. A value too large for the type comes back as an error code, not
        // wrapped round.
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    size_t i = 0;
    if (!args.empty() && args[0] == "validate") {
        o.mode = Options::Mode::Validate;
        i = 1;
        // A word that does not start with `--` is the folder. For `validate levels --watch`, i
        // moves from 1 to 2 and the loop begins at --watch; without a folder it stays at 1. A
        // later --content replaces the folder.
        if (i < args.size() && args[i].rfind("--", 0) != 0) o.content = args[i++];
    }
    // Moves i onto the value, and the loop's own ++i then steps past it: with `--frames 10
    // --watch`, i goes from 0 to 1 and then to 2. The text is taken as it stands, so the `-` of
    // `--dump -` gets through.
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        // The reference stays on the flag when value() moves i, so the comparisons and messages
        // below still name the flag and not its value.
        const std::string& a = args[i];
        std::optional<std::string> v;
        if (a == "--help" || a == "-h") {
            o.mode = Options::Mode::Help;
        } else if (a == "--headless") {
            if (o.mode == Options::Mode::Validate) {
                error = "--headless does not go with validate";
                return std::nullopt;
            }
            o.mode = Options::Mode::Headless;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--reset") {
            o.reset = true;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--scene" || a == "--input" || a == "--dump" || a == "--prefs" ||
                   a == "--screenshot" || a == "--content" || a == "--record") {
            if (!(v = value(a))) return std::nullopt;
            // In Options an empty string means the flag was not given, so `--scene ""` would
            // quietly start the default scene if it were let through.
            if (v->empty()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            if (a == "--scene")
                o.scene = *v;
            else if (a == "--input")
                o.input = *v;
            else if (a == "--dump")
                o.dump = *v;
            else if (a == "--prefs")
                o.prefs = *v;
            else if (a == "--screenshot")
                o.screenshot = *v;
            else if (a == "--record")
                o.record = *v;
            else
                o.content = *v;
        } else if (a == "--frames") {
            if (!(v = value(a))) return std::nullopt;
            std::int64_t n = 0;
            // Zero is a real count here: it sets the optional, while leaving --frames out keeps it
            // empty and lets a headless run choose its own length.
            if (!parseNumber(*v, n) || n < 0 || n > kMaxFrames) {
                error = "--frames takes a whole number of frames from 0 to 1000000000000, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            if (!(v = value(a))) return std::nullopt;
            double s = 0;
            if (!parseNumber(*v, s) || s < 0 || s > kMaxSeconds) {
                error = "--seconds takes a number of seconds from 0 to 10000000, not '" + *v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--dt") {
            if (!(v = value(a))) return std::nullopt;
            double d = 0;
            // Zero has to be refused because a headless run divides --seconds by this value: 1
            // second at 0.25 gives 4 frames.
            if (!parseNumber(*v, d) || d <= 0 || d > 1) {
                error = "--dt takes a frame time in seconds above 0 and at most 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.dt = d;
        } else if (a == "--hash-every") {
            if (!(v = value(a))) return std::nullopt;
            std::int64_t n = 0;
            // The lowest count is 1 because 0 in hashEvery stands for no hash lines.
            if (!parseNumber(*v, n) || n < 1 || n > kMaxHashEvery) {
                error = "--hash-every takes a whole number of frames from 1 to " +
                        std::to_string(kMaxHashEvery) + ", not '" + *v + "'";
                return std::nullopt;
            }
            o.hashEvery = n;
        } else if (a == "--seed") {
            if (!(v = value(a))) return std::nullopt;
            // Parsed straight into the unsigned field, whose type sets the range: from_chars takes
            // no minus sign there, so "-1" is refused.
            if (!parseNumber(*v, o.seed)) {
                error = "--seed takes a whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.mode == Options::Mode::Validate && (!o.record.empty() || o.hashEvery)) {
        error = std::string(o.record.empty() ? "--hash-every" : "--record") + " does not go with validate";
        return std::nullopt;
    }
    // The empty test matters: with neither flag given, both strings are empty and would compare
    // equal.
    if (!o.record.empty() && o.record == o.input) {
        error = "--record would write over its own --input file '" + o.input + "'";
        return std::nullopt;
    }
    // A headless run looks at frames first, so seconds would be ignored without a word if both
    // were let through.
    if (o.frames && o.seconds) {
        error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    return o;
}

}  // namespace bramko
