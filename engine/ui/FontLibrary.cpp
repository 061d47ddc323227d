/*
 * Turns text into a white RGBA picture, taking glyphs from a chain of font faces. The fonts map is
 * read on the first query. A font name then becomes a chain, the text is cut into atoms of one
 * face and script, long words are split, atoms are wrapped into lines, and neighbours are joined
 * again into pieces that are measured and drawn. measure() and render() share that layout, so
 * their sizes agree. Open fonts are cached per face and pixel size in Impl.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace fs = std::filesystem;

namespace engine::ui {

namespace {

// The chain used when there is no fonts map: what Debian's fonts-dejavu-core and Noto packages hold.
const char* const kBuiltinMap = R"({
  "searchDirs": ["/usr/share/fonts"],
  "fonts": {"default": {"file": "truetype/dejavu/DejaVuSans.ttf"}},
  "fallback": [
    {"file": "truetype/noto/NotoSans-Regular.ttf"},
    {"file": "opentype/noto/NotoSansCJK-Regular.ttc", "index": 0},
    {"file": "truetype/noto/NotoSansThai-Regular.ttf"},
    {"file": "truetype/noto/NotoSansDevanagari-Regular.ttf"},
    {"file": "truetype/noto/NotoSansBengali-Regular.ttf"},
    {"file": "truetype/noto/NotoSansTamil-Regular.ttf"},
    {"file": "truetype/noto/NotoSansArabic-Regular.ttf"},
    {"file": "truetype/noto/NotoSansHebrew-Regular.ttf"}
  ]})";

constexpr int kMaxPixelSize = 512;
constexpr int kProbePixels = 16;  // the size a face is first opened at to ask about its glyphs

// Four-letter script tags for HarfBuzz; empty for characters every script shares.
const char* scriptOf(char32_t c) {
    struct Range {
        char32_t lo, hi;
        const char* tag;
    };
    // A character outside these ranges counts as shared and takes the script of its neighbours in
    // atomize(). A new right-to-left script must be added to isRightToLeft() as well.
    static constexpr Range kRanges[] = {
        {0x41, 0x5A, "Latn"},     {0x61, 0x7A, "Latn"},     {0xC0, 0x24F, "Latn"},
        {0x1E00, 0x1EFF, "Latn"}, {0x370, 0x3FF, "Grek"},   {0x1F00, 0x1FFF, "Grek"},
        {0x400, 0x52F, "Cyrl"},   {0x530, 0x58F, "Armn"},   {0x590, 0x5FF, "Hebr"},
        {0x600, 0x6FF, "Arab"},   {0x750, 0x77F, "Arab"},   {0x900, 0x97F, "Deva"},
        {0x980, 0x9FF, "Beng"},   {0xB80, 0xBFF, "Taml"},   {0xE00, 0xE7F, "Thai"},
        {0x10A0, 0x10FF, "Geor"}, {0x1100, 0x11FF, "Hang"}, {0xAC00, 0xD7AF, "Hang"},
        {0x3040, 0x309F, "Hira"}, {0x30A0, 0x30FF, "Kana"}, {0x3400, 0x4DBF, "Hani"},
        {0x4E00, 0x9FFF, "Hani"}, {0xF900, 0xFAFF, "Hani"},
    };
    for (const Range& r : kRanges)
        if (c >= r.lo && c <= r.hi) return r.tag;
    return "";
}

bool isRightToLeft(const std::string& script) { return script == "Arab" || script == "Hebr"; }

// Characters after which (and before which) a line may break without a space.
bool breaksAround(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0xAC00 && c <= 0xD7AF);
}

// Marks that belong to the character before them (a line never breaks in front of one).
bool joinsPrevious(char32_t c, char32_t prev) {
    static constexpr std::pair<char32_t, char32_t> kMarks[] = {
        {0x300, 0x36F}, {0x483, 0x489}, {0x591, 0x5C7},   {0x610, 0x61A},   {0x64B, 0x65F},
        {0x900, 0x903}, {0x93A, 0x94F}, {0x951, 0x957},   {0x962, 0x963},   {0x981, 0x983},
        {0x9BC, 0x9D7}, {0x9E2, 0x9E3}, {0xB82, 0xB82},   {0xBBE, 0xBD7},   {0xE31, 0xE31},
        {0xE34, 0xE3A}, {0xE47, 0xE4E}, {0x200C, 0x200D}, {0xFE00, 0xFE0F},
    };
    // After a virama the next consonant forms one cluster with it.
    if (prev == 0x94D || prev == 0x9CD || prev == 0xBCD) return true;
    for (auto [lo, hi] : kMarks)
        if (c >= lo && c <= hi) return true;
    return false;
}

// Bad input does not stop the decoding: a stray byte, a cut-off sequence or a bad continuation
// byte gives U+FFFD and moves on one byte, so the text after it is still read. Example: E2 82 AC
// starts with c = 2, becomes 0x82 and then 0x20AC, the euro sign.
std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t c = 0xFFFD;
        size_t n = 1;
        if (b < 0x80)
            c = b;
        else if ((b >> 5) == 6)
            n = 2, c = b & 0x1F;
        else if ((b >> 4) == 14)
            n = 3, c = b & 0x0F;
        else if ((b >> 3) == 30)
            n = 4, c = b & 0x07;
        else
            n = 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 2) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD, n = ok ? n : 1;
        out.push_back(c);
        i += n;
    }
    return out;
}

void appendUtf8(std::string& s, char32_t c) {
    if (c < 0x80)
        s += char(c);
    else if (c < 0x800)
        s += char(0xC0 | (c >> 6)), s += char(0x80 | (c & 0x3F));
    else if (c < 0x10000)
        s += char(0xE0 | (c >> 12)), s += char(0x80 | ((c >> 6) & 0x3F)), s += char(0x80 | (c & 0x3F));
    else
        s += char(0xF0 | (c >> 18)), s += char(0x80 | ((c >> 12) & 0x3F)),
            s += char(0x80 | ((c >> 6) & 0x3F)), s += char(0x80 | (c & 0x3F));
}

}  // namespace

// Holds the map as read, the faces and their open fonts. A face is known by its index in faces,
// which only grows, so the indices kept in named, fallback and the atoms stay valid for the life
// of the Impl.
struct FontLibrary::Impl {
    struct Face {
        std::string label;  // file name, for messages
        fs::path file;      // empty when not found
        long index = 0;
        bool broken = false;
        std::map<int, TTF_Font*> sizes;
    };
    struct Atom {
        int face = 0;
        std::string script;
        std::string text;
        bool space = false;
        bool newline = false;
        int width = 0;
        bool solo = false;  // a space or a character lines may break around: never joined
    };
    struct Line {
        std::vector<Atom> atoms;
        // Sum of the atoms' own widths, used to decide on breaks; the final width is measured
        // again from the pieces.
        int width = 0;
    };

    fs::path mapFile;
    bool loaded = false;
    bool ttfReady = false;
    std::vector<fs::path> searchDirs;
    std::vector<std::unique_ptr<Face>> faces;
    std::map<std::string, std::vector<int>> named;  // font name -> its own faces
    std::vector<int> fallback;
    std::set<std::string> reportedNames;
    std::set<char32_t> reportedGlyphs;
    std::map<std::string, fs::path> foundByName;

    // Fonts must be closed before TTF_Quit, which shuts down the library they depend on.
    ~Impl() {
        for (auto& f : faces)
            for (auto& [px, font] : f->sizes)
                if (font) TTF_CloseFont(font);
        if (ttfReady) TTF_Quit();
    }

    // Looks for the path under each search folder first, then for the bare file name anywhere
    // below them, so a font is found even where its folders are arranged differently. Only hits of
    // that slow search are remembered. An absolute path is taken as it is or not at all.
    fs::path locate(const std::string& file) {
        fs::path p(file);
        if (p.is_absolute()) return fs::exists(p) ? p : fs::path();
        std::error_code ec;
        for (auto& d : searchDirs)
            if (fs::exists(d / p, ec)) return d / p;
        std::string name = p.filename().string();
        if (auto it = foundByName.find(name); it != foundByName.end()) return it->second;
        for (auto& d : searchDirs) {
            if (!fs::is_directory(d, ec)) continue;
            for (auto it =
                     fs::recursive_directory_iterator(d, fs::directory_options::skip_permission_denied, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
                if (it->path().filename() == name) return foundByName[name] = it->path();
        }
        return {};
    }

    // Returns the face's index, or -1 when the entry names no file. A file that cannot be found
    // still gets a face, marked broken, which later steps pass over.
    int addFace(const Json& entry, const std::string& where) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            log::error("fonts map {}: {} needs \"file\"", mapFile.string(), where);
            return -1;
        }
        std::string file = entry["file"].get<std::string>();
        long index =
            entry.contains("index") && entry["index"].is_number_integer() ? entry["index"].get<long>() : 0;
        for (size_t i = 0; i < faces.size(); ++i)
            if (faces[i]->label == file && faces[i]->index == index) return int(i);
        auto f = std::make_unique<Face>();
        f->label = fs::path(file).filename().string();
        f->index = index;
        f->file = locate(file);
        if (f->file.empty()) {
            log::warn(
                "fonts map {}: {}: no font file '{}' under the search folders; the fallback fonts stand in",
                mapFile.string(), where, file);
            f->broken = true;
        }
        faces.push_back(std::move(f));
        return int(faces.size()) - 1;
    }

    void load() {
        if (loaded) return;
        loaded = true;
        if (TTF_Init() != 0)
            log::error("text: the font library did not start ({}); no text is drawn", TTF_GetError());
        else
            ttfReady = true;
        Json map;
        std::ifstream in(mapFile);
        if (!mapFile.empty() && in) {
            try {
                map = Json::parse(in);
            } catch (const std::exception& e) {
                log::error("fonts map {}: not valid JSON ({}); using the built-in fonts", mapFile.string(),
                           e.what());
            }
        } else if (!mapFile.empty()) {
            log::warn("fonts map {} not found; using the built-in fonts", mapFile.string());
        }
        if (!map.is_object()) map = Json::parse(kBuiltinMap);
        // The search folders must be known before the first addFace(), which looks for its file at
        // once. Relative ones are taken from the map file's own folder.
        if (map.contains("searchDirs") && map["searchDirs"].is_array())
            for (auto& d : map["searchDirs"])
                if (d.is_string()) {
                    fs::path p = d.get<std::string>();
                    if (p.is_relative() && !mapFile.empty()) p = mapFile.parent_path() / p;
                    searchDirs.push_back(p);
                }
        if (searchDirs.empty()) searchDirs.push_back("/usr/share/fonts");
        if (map.contains("fonts") && map["fonts"].is_object())
            for (auto it = map["fonts"].begin(); it != map["fonts"].end(); ++it) {
                std::vector<int> ids;
                const Json& v = it.value();
                if (v.is_array()) {
                    for (auto& e : v)
                        if (int id = addFace(e, "font '" + it.key() + "'"); id >= 0) ids.push_back(id);
                } else if (int id = addFace(v, "font '" + it.key() + "'"); id >= 0) {
                    ids.push_back(id);
                }
                named[it.key()] = ids;
            }
        if (map.contains("fallback") && map["fallback"].is_array())
            for (auto& e : map["fallback"])
                if (int id = addFace(e, "fallback"); id >= 0) fallback.push_back(id);
        // chainFor() falls back on this name without checking, so the entry has to exist even if
        // it is empty.
        if (!named.count("default")) {
            log::warn("fonts map {}: no \"default\" font; the first fallback font stands in",
                      mapFile.string());
            named["default"] = {};
        }
    }

    // Opens a face at a pixel size once and keeps it; the Impl owns the result. One failure marks
    // the face broken for every size, and callers must handle null.
    TTF_Font* open(int faceId, int px) {
        Face& f = *faces[size_t(faceId)];
        if (f.broken || !ttfReady) return nullptr;
        auto it = f.sizes.find(px);
        if (it != f.sizes.end()) return it->second;
        TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), px, f.index);
        if (!font) {
            log::warn("text: cannot open font {} ({}); the fallback fonts stand in", f.file.string(),
                      TTF_GetError());
            f.broken = true;
            return nullptr;
        }
        f.sizes[px] = font;
        return font;
    }

    // Any open size of the face, for asking which glyphs it has: that does not depend on the size, and
    // opening a large face (the CJK ones) at each new size costs milliseconds.
    TTF_Font* probe(int faceId) {
        Face& f = *faces[size_t(faceId)];
        if (!f.broken && !f.sizes.empty()) return f.sizes.begin()->second;
        return open(faceId, kProbePixels);
    }

    // Builds the order in which faces are asked for a glyph: the font's own, then those of the
    // default font, then the fallbacks, without repeats. With own faces [2], default [0] and
    // fallback [1, 0] the chain is [2, 0, 1].
    std::vector<int> chainFor(const std::string& requested) {
        load();
        std::string name = requested.empty() ? "default" : requested;
        auto it = named.find(name);
        if (it == named.end()) {
            if (reportedNames.insert(name).second)
                log::warn("text: the fonts map has no font '{}'; it shows in the default font", name);
            it = named.find("default");
        }
        std::vector<int> out = it->second;
        if (name != "default")
            for (int id : named["default"])
                if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
        for (int id : fallback)
            if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
        return out;
    }

    // The TTF_Font is shared by all text of its face and size and keeps the last script and
    // direction set, so this has to run before each measuring or drawing. Zyyy is the tag for
    // common characters.
    void applyScript(TTF_Font* font, const std::string& script) {
        TTF_SetFontScriptName(font, script.empty() ? "Zyyy" : script.c_str());
        TTF_SetFontDirection(font, isRightToLeft(script) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    }

    int widthOf(int face, int px, const std::string& script, const std::string& text) {
        TTF_Font* f = open(face, px);
        if (!f || text.empty()) return 0;
        applyScript(f, script);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // Splits text into atoms: words, spaces, single breakable characters and line ends, each with the
    // face that has its glyphs.
    std::vector<Atom> atomize(const std::string& text, const std::vector<int>& chain, int px) {
        std::vector<int> usable;
        // Only faces that opened stay in the running, so the probes below return a font; with none
        // left there are no atoms and layout() gives up.
        for (int id : chain)
            if (probe(id)) usable.push_back(id);
        std::vector<Atom> atoms;
        if (usable.empty()) return atoms;
        std::vector<char32_t> cps = decodeUtf8(text);
        std::vector<int> faceOf(cps.size(), usable[0]);
        std::vector<std::string> scriptOfCp(cps.size());
        for (size_t i = 0; i < cps.size(); ++i) {
            char32_t c = cps[i];
            scriptOfCp[i] = scriptOf(c);
            if (c == '\n' || c == '\r' || c == '\t') continue;
            bool common = scriptOfCp[i].empty();
            int chosen = -1;
            // A space or digit stays in the face of the character before it when that face has it;
            // otherwise it could fall to an earlier face in the chain and cut one run into several
            // pieces.
            if (common && i > 0 && TTF_GlyphIsProvided32(probe(faceOf[i - 1]), c)) chosen = faceOf[i - 1];
            for (size_t k = 0; chosen < 0 && k < usable.size(); ++k)
                if (TTF_GlyphIsProvided32(probe(usable[k]), c)) chosen = usable[k];
            if (chosen < 0) {
                if (reportedGlyphs.insert(c).second)
                    log::warn("text: no font has a glyph for U+{:04X} (in \"{}\"); it shows as a box",
                              uint32_t(c), text);
                chosen = usable[0];
            }
            faceOf[i] = chosen;
        }
        // Common characters (spaces, digits, punctuation) take the script around them.
        std::string last;
        // Going forward, a shared character takes the script before it; the backward pass then
        // serves those at the start, which have nothing before them. In "(abc" the bracket gets
        // Latn from the second pass. Text of shared characters only keeps an empty script.
        for (size_t i = 0; i < cps.size(); ++i) {
            if (scriptOfCp[i].empty())
                scriptOfCp[i] = last;
            else
                last = scriptOfCp[i];
        }
        last.clear();
        for (size_t i = cps.size(); i-- > 0;) {
            if (scriptOfCp[i].empty())
                scriptOfCp[i] = last;
            else
                last = scriptOfCp[i];
        }
        for (size_t i = 0; i < cps.size(); ++i) {
            char32_t c = cps[i];
            if (c == '\r') continue;
            if (c == '\n') {
                // The line end carries the first usable face, so text that begins with a newline
                // still gives layout() a face for the height of empty lines.
                atoms.push_back({usable[0], {}, {}, false, true, 0, true});
                continue;
            }
            if (c == '\t') c = ' ';
            bool space = c == ' ';
            bool own = space || breaksAround(c);
            Atom* cur = atoms.empty() ? nullptr : &atoms.back();
            // Joins only characters of the same face and script, because an atom is measured with
            // one font and one script. A solo atom is not extended, even by an ordinary letter.
            bool join = cur && !cur->newline && !own && !cur->solo && cur->face == faceOf[i] &&
                        cur->script == scriptOfCp[i];
            if (!join) atoms.push_back({faceOf[i], scriptOfCp[i], {}, space, false, 0, own});
            appendUtf8(atoms.back().text, c);
        }
        for (Atom& a : atoms)
            if (!a.newline) a.width = widthOf(a.face, px, a.script, a.text);
        return atoms;
    }

    // A word wider than the whole line (a long word, or Thai, written without spaces) is broken
    // between its clusters.
    std::vector<Atom> splitLongWords(std::vector<Atom> atoms, float wrapWidth, int px) {
        if (wrapWidth <= 0) return atoms;
        std::vector<Atom> out;
        for (Atom& a : atoms) {
            if (a.newline || a.space || float(a.width) <= wrapWidth) {
                out.push_back(std::move(a));
                continue;
            }
            std::vector<char32_t> cps = decodeUtf8(a.text);
            for (size_t i = 0; i < cps.size(); ++i) {
                bool join = i > 0 && joinsPrevious(cps[i], cps[i - 1]);
                if (!join) out.push_back({a.face, a.script, {}, false, false, 0, true});
                appendUtf8(out.back().text, cps[i]);
            }
        }
        for (Atom& a : out)
            if (a.solo && !a.newline && !a.space && a.width == 0)
                a.width = widthOf(a.face, px, a.script, a.text);
        return out;
    }

    // Fills lines greedily and returns at least one. Text ending in a newline gets an empty last
    // line, which counts towards the height.
    std::vector<Line> breakLines(std::vector<Atom> atoms, float wrapWidth) {
        std::vector<Line> lines(1);
        for (Atom& a : atoms) {
            Line& line = lines.back();
            if (a.newline) {
                lines.emplace_back();
                continue;
            }
            // A break needs something on the line already, so an atom wider than the limit is
            // placed on an empty line as it is. Spaces do not cause a break. With a limit of 100,
            // a word of 40, a space of 10 and a word of 60 make 110: the space is dropped, the
            // first line ends at 40 and the second word starts the next.
            if (wrapWidth > 0 && !line.atoms.empty() && !a.space && float(line.width + a.width) > wrapWidth) {
                while (!lines.back().atoms.empty() && lines.back().atoms.back().space) {
                    lines.back().width -= lines.back().atoms.back().width;
                    lines.back().atoms.pop_back();
                }
                lines.emplace_back();
            }
            // Adding a line above may have moved the elements of lines, so the reference is taken
            // afresh instead of using line.
            Line& target = lines.back();
            if (a.space && target.atoms.empty() && lines.size() > 1 && wrapWidth > 0)
                continue;  // no leading space
            target.width += a.width;
            target.atoms.push_back(std::move(a));
        }
        return lines;
    }

    // Pieces of a line: neighbouring atoms of one face and script, shaped together.
    std::vector<Atom> pieces(const Line& line, int px) {
        std::vector<Atom> out;
        for (const Atom& a : line.atoms) {
            if (!out.empty() && out.back().face == a.face && out.back().script == a.script)
                out.back().text += a.text;
            else
                out.push_back(a);
        }
        // Shaping the joined text can change its width through kerning or joined letter forms, so
        // the atoms' widths are not simply added up.
        for (Atom& p : out) p.width = widthOf(p.face, px, p.script, p.text);
        return out;
    }

    struct Metrics {
        int ascent = 0, descent = 0, skip = 0;
    };
    // Takes the largest ascent, descent and line skip of the faces on one line, so mixed fonts can
    // share a baseline. An empty line takes them from fallbackFace and so keeps its height.
    Metrics metricsOf(const std::vector<Atom>& ps, int fallbackFace, int px) {
        Metrics m;
        auto add = [&](int face) {
            if (TTF_Font* f = open(face, px)) {
                m.ascent = std::max(m.ascent, TTF_FontAscent(f));
                m.descent = std::max(m.descent, -TTF_FontDescent(f));
                m.skip = std::max(m.skip, TTF_FontLineSkip(f));
            }
        };
        if (ps.empty()) add(fallbackFace);
        for (auto& p : ps) add(p.face);
        m.skip = std::max(m.skip, m.ascent + m.descent);
        return m;
    }

    struct Layout {
        std::vector<std::vector<Atom>> lines;
        std::vector<int> widths;
        std::vector<Metrics> metrics;
        int width = 0, height = 0;
    };
    // Runs the whole path from text to measured lines. out must be fresh, as lines and height are
    // added to it; false means empty text or no face that opens.
    bool layout(const std::string& text, const TextStyle& style, float wrapWidth, Layout& out) {
        if (text.empty()) return false;
        int px = std::clamp(style.size, 1, kMaxPixelSize);
        std::vector<int> chain = chainFor(style.font);
        std::vector<Atom> atoms = atomize(text, chain, px);
        if (atoms.empty()) return false;
        // Read before atoms is moved away below.
        int firstFace = atoms.front().face;
        float spacing = std::isfinite(style.lineSpacing) && style.lineSpacing > 0 ? style.lineSpacing : 1;
        // Splitting comes first, so that breakLines() finds no word wider than the limit except a
        // single cluster.
        auto lines = breakLines(splitLongWords(std::move(atoms), wrapWidth, px), wrapWidth);
        for (size_t i = 0; i < lines.size(); ++i) {
            auto ps = pieces(lines[i], px);
            int w = 0;
            for (auto& p : ps) w += p.width;
            Metrics m = metricsOf(ps, firstFace, px);
            out.width = std::max(out.width, w);
            // Every line but the last adds its scaled line skip; the last adds only ascent and
            // descent, so no spacing hangs below the text. With skip 20, spacing 1.5, ascent 15
            // and descent 4, two lines are 30 + 19 = 49 high.
            int advance =
                i + 1 < lines.size() ? int(std::lround(float(m.skip) * spacing)) : m.ascent + m.descent;
            out.height += std::max(advance, 0);
            out.lines.push_back(std::move(ps));
            out.widths.push_back(w);
            out.metrics.push_back(m);
        }
        return true;
    }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

void FontLibrary::setMapFile(std::filesystem::path file) {
    // Once a map has been read, everything built from it is thrown away together: faces, open
    // fonts, found paths and the record of warnings given. The new file is read on the next query.
    if (impl_->loaded) impl_ = std::make_unique<Impl>();
    impl_->mapFile = std::move(file);
}

bool FontLibrary::hasMapFile() const { return !impl_->mapFile.empty(); }

bool FontLibrary::available() {
    for (int id : impl_->chainFor("default"))
        if (impl_->open(id, 14)) return true;
    return false;
}

bool FontLibrary::knows(const std::string& name) {
    impl_->load();
    return impl_->named.count(name) > 0;
}

std::vector<std::string> FontLibrary::chain(const std::string& name) {
    std::vector<std::string> out;
    for (int id : impl_->chainFor(name))
        if (!impl_->faces[size_t(id)]->broken) out.push_back(impl_->faces[size_t(id)]->label);
    return out;
}

Vec2 FontLibrary::measure(const std::string& text, const TextStyle& style, float wrapWidth) {
    Impl::Layout l;
    if (!impl_->layout(text, style, wrapWidth, l)) return {};
    return {float(l.width), float(l.height)};
}

// Draws the pieces of layout() line by line. Returns false with out empty when there is nothing to
// draw, such as for text of newlines only, which has a height but no width.
bool FontLibrary::render(const std::string& text, const TextStyle& style, float wrapWidth, TextImage& out) {
    out = {};
    Impl::Layout l;
    if (!impl_->layout(text, style, wrapWidth, l) || l.width <= 0 || l.height <= 0) return false;
    int px = std::clamp(style.size, 1, kMaxPixelSize);
    out.width = l.width;
    out.height = l.height;
    out.rgba.assign(size_t(l.width) * size_t(l.height) * 4, 0);
    // The colour is white everywhere, also where alpha is 0, so the letters' shape is held by
    // alpha alone and can be tinted by multiplying.
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    float ax = anchorX(style.alignment);
    int top = 0;
    float spacing = std::isfinite(style.lineSpacing) && style.lineSpacing > 0 ? style.lineSpacing : 1;
    for (size_t li = 0; li < l.lines.size(); ++li) {
        const auto& m = l.metrics[li];
        // Shifts a shorter line by its share of the free room: a line of 60 in a picture of 100
        // with ax 0.5 starts at 20.
        int x = int(std::lround(float(l.width - l.widths[li]) * ax));
        for (auto& p : l.lines[li]) {
            TTF_Font* f = impl_->open(p.face, px);
            if (!f || p.text.empty()) continue;
            impl_->applyScript(f, p.script);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) {
                x += p.width;
                continue;
            }
            // RGBA32 keeps its bytes in the order R, G, B, A on either endianness, so alpha is
            // byte 3 below.
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            if (!c) continue;
            // Lines up the baselines: where the line's ascent is 20, a face with ascent 15 starts
            // 5 pixels lower.
            int y0 = top + (m.ascent - TTF_FontAscent(f));
            SDL_LockSurface(c);
            for (int y = 0; y < c->h; ++y) {
                int ty = y0 + y;
                if (ty < 0 || ty >= out.height) continue;
                const auto* row = static_cast<const std::uint8_t*>(c->pixels) + size_t(y) * size_t(c->pitch);
                for (int xx = 0; xx < c->w; ++xx) {
                    int tx = x + xx;
                    if (tx < 0 || tx >= out.width) continue;
                    std::uint8_t& a = out.rgba[(size_t(ty) * size_t(out.width) + size_t(tx)) * 4 + 3];
                    // Keeps the stronger coverage where pieces or tight lines overlap, so a later
                    // surface's empty pixels do not erase earlier glyphs.
                    a = std::max(a, row[size_t(xx) * 4 + 3]);
                }
            }
            SDL_UnlockSurface(c);
            out.pieces.push_back({impl_->faces[size_t(p.face)]->label, p.script, p.text,
                                  Rect{float(x), float(y0), float(c->w), float(c->h)}});
            x += c->w;
            SDL_FreeSurface(c);
        }
        // The same step as in layout(), so the lines fill exactly the height worked out there;
        // after the last line no step is needed.
        top += li + 1 < l.lines.size() ? int(std::lround(float(m.skip) * spacing)) : 0;
    }
    return true;
}

}  // namespace engine::ui
