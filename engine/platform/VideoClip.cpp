/*
 * Turns a video's JSON tree into a clip and answers which still belongs to a given time. Parsing
 * gathers problems in one Diagnostics and carries on, so an author sees them together, and a clip
 * is returned only when there were no errors. The lookup depends on the frames being sorted, which
 * is the last step of parsing.
 */
#include "engine/platform/VideoClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/data/Diagnostics.h"

namespace engine::platform {

const std::string& VideoClip::spriteAt(double t) const {
    // Static, so the returned reference stays valid when no frame has started yet.
    static const std::string none;
    const std::string* found = &none;
    // The last frame at or before t wins: with frames at 0 and 4, t = 3.9 gives the first and t =
    // 4 the second. Stopping early relies on ascending times.
    for (auto& f : frames) {
        if (f.time > t) break;
        found = &f.sprite;
    }
    return *found;
}

std::shared_ptr<VideoClip> VideoClip::parse(const data::JsonNode& j, std::string& error) {
    static const std::vector<std::string> keys = {"length", "frames", "sound"};
    data::Diagnostics diag;
    auto v = std::make_shared<VideoClip>();
    auto seconds = [&](const data::JsonNode& n, double& out, const char* what) {
        if (!data::readDouble(n, out, diag, what)) return false;
        // NaN fails this comparison too and is reported like a negative number.
        if (out >= 0) return true;
        diag.error(n, fmt::format("{} is in seconds from 0", what));
        return false;
    };
    if (!j.isObject()) {
        diag.error(j, fmt::format("a video is an object with \"length\", \"frames\" and \"sound\", found {}",
                                  j.describe()));
    } else {
        for (const data::JsonNode& k : j)
            if (std::find(keys.begin(), keys.end(), k.key()) == keys.end())
                diag.errorAtKey(k, "videos have no key '" + k.key() + "'" + data::didYouMean(k.key(), keys));
        if (const data::JsonNode* n = j.find("length"))
            seconds(*n, v->length, "length");
        else
            diag.error(j, "a video needs \"length\", its length in seconds");
        if (const data::JsonNode* n = j.find("sound")) data::readString(*n, v->soundPath, diag, "sound");
        if (const data::JsonNode* fr = j.find("frames")) {
            if (!fr->isArray())
                diag.error(*fr, "\"frames\" is a list of {\"time\", \"sprite\"}");
            else
                for (const data::JsonNode& f : *fr) {
                    const data::JsonNode* time = f.find("time");
                    const data::JsonNode* sprite = f.find("sprite");
                    if (!time || !sprite) {
                        diag.error(f,
                                   "a frame needs \"time\" (seconds from 0) and \"sprite\" (a sprite path)");
                        continue;
                    }
                    VideoFrame frame;
                    bool ok = seconds(*time, frame.time, "time");
                    // readString stands before the && so that a bad sprite is reported even when
                    // the time was already bad.
                    ok = data::readString(*sprite, frame.sprite, diag, "sprite") && ok;
                    if (ok) v->frames.push_back(frame);
                }
        }
    }
    if (diag.hasErrors()) {
        error = diag.format();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    // Stable, so of several frames with the same time the one listed last in the file stays last,
    // and spriteAt picks it.
    std::stable_sort(v->frames.begin(), v->frames.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return v;
}

}  // namespace engine::platform
