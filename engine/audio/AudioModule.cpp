/*
 * Connects audio to the engine: component types go into the registry, and a world gets its
 * AudioSystem and the loaders for clips, mixers and mixer groups. A clip that cannot be loaded is
 * logged and replaced by a silent one, while the mixer and group loaders return null with the
 * reason in error. Clips are looked for as files first and then through an alias; a group is found
 * by loading its mixer through the store.
 */
#include "engine/audio/AudioModule.h"

#include <fmt/format.h>

#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/ContentPath.h"
#include "engine/data/Diagnostics.h"

namespace engine::audio {

namespace fs = std::filesystem;

namespace {

// Compares in lower case, so "HIT.WAV" counts. Other endings do not: "step.v2" is treated as a
// name that still needs an extension. The cast is needed because tolower is undefined for negative
// char values.
bool hasSoundExtension(const std::string& p) {
    auto ext = fs::path(p).extension().string();
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".wav" || ext == ".ogg";
}

// Finds and decodes a sound file; nullopt when no candidate file exists. Problems with a file that is
// there are logged and give silence.
std::optional<std::shared_ptr<AudioClip>> loadFile(const fs::path& root, const std::string& path) {
    // A path with a sound extension is tried exactly as given. For "jump" the order is jump.wav,
    // resources/jump.wav, jump.ogg, resources/jump.ogg, so a .wav in either folder wins over an
    // .ogg.
    std::vector<std::pair<std::string, std::string>> tries;  // name, extension
    if (hasSoundExtension(path))
        tries.push_back({path, ""});
    else
        for (const char* ext : {".wav", ".ogg"}) {
            tries.push_back({path, ext});
            tries.push_back({"resources/" + path, ext});
        }
    for (auto& [name, ext] : tries) {
        std::string err;
        auto file = data::resolveContentPath(root, name, ext, &err, "sound path");
        // A path that cannot be resolved ends the search with silence, unlike a missing file,
        // which moves on to the next candidate. The caller sees a clip and so neither looks for an
        // alias nor logs again.
        if (!file) {
            log::error("sound '{}': {}", path, err);
            return AudioClip::silent(path);
        }
        std::error_code ec;
        if (!fs::is_regular_file(*file, ec)) continue;
        auto bytes = data::readTextFile(*file, &err);
        if (!bytes) {
            log::error("sound '{}': {}", path, err);
            return AudioClip::silent(path);
        }
        auto clip =
            AudioClip::decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), err);
        if (!clip) {
            log::error("{}: {}; it plays as silence", file->lexically_normal().string(), err);
            return AudioClip::silent(path);
        }
        return clip;
    }
    return std::nullopt;
}

// Reads resources/<name>.sound.json; its problems are logged at their place.
bool readAlias(const fs::path& root, const std::string& name, std::string& target, std::string& place) {
    // On success target holds the sound path and place the file, line and column where it was
    // written, so the caller can point there if the target does not exist.
    std::string err;
    auto tree = data::readContentTree(root / "resources", name, ".sound.json", "sound name", err);
    if (!tree) {
        log::error("{}; it plays as silence", err);
        return false;
    }
    data::Diagnostics diag;
    const data::JsonNode* file = tree->isObject() ? tree->find("file") : nullptr;
    if (!file)
        diag.error(*tree, "a sound alias is {\"file\": \"<sound path>\"}");
    else if (tree->size() != 1)
        for (const data::JsonNode& k : *tree)
            if (k.key() != "file") diag.errorAtKey(k, "sound aliases have no key '" + k.key() + "'");
    // Read even when extra keys were reported, so one load shows all problems of the alias. Any
    // error still makes the result false.
    if (file && data::readString(*file, target, diag, "file"))
        place = fmt::format("{}:{}:{}", file->file(), file->line(), file->column());
    for (const data::Diagnostic& d : diag.items()) log::error("{}; it plays as silence", d.format());
    return !diag.hasErrors();
}

// A missing or broken sound must not stop the game: it reports the file and plays silence.
// A resource name may also be an alias, resources/<name>.sound.json: {"file": "audio/voice_wonderful"},
// so one file can serve under the names the code loads.
std::shared_ptr<Asset> loadClip(AssetStore& store, const std::string& path, std::string&) {
    const fs::path& root = store.contentRoot();
    // Only nullopt, meaning no candidate exists, goes on to the alias. A broken file has already
    // become a silent clip and is returned here.
    if (auto clip = loadFile(root, path)) return *clip;
    if (!hasSoundExtension(path)) {
        std::string err;
        auto alias = data::resolveContentPath(root / "resources", path, ".sound.json", &err, "sound name");
        std::error_code ec;
        // Checked before readAlias, which logs an error when it cannot read the file; having no
        // alias at all is left to the general message at the end.
        if (alias && fs::is_regular_file(*alias, ec)) {
            std::string target, place;
            if (!readAlias(root, path, target, place)) return AudioClip::silent(path);
            // The target goes through loadFile, not loadClip, so an alias that names another alias
            // is not followed and aliases cannot loop.
            if (auto clip = loadFile(root, target)) return *clip;
            log::error("{}: no sound file '{}' (.wav or .ogg); it plays as silence", place, target);
            return AudioClip::silent(path);
        }
    }
    log::error("sound '{}': no file {}/{}{} in the content folder; it plays as silence", path, root.string(),
               path,
               hasSoundExtension(path) ? "" : ".wav or .ogg (also under resources/, or a .sound.json alias)");
    return AudioClip::silent(path);
}

// Also writes each group's asset path in the form loadGroup takes: the group Master/Music of mixer
// "volume" becomes "volume:Master/Music".
std::shared_ptr<Asset> loadMixer(AssetStore& store, const std::string& path, std::string& error) {
    auto tree =
        data::readContentTree(store.contentRoot() / "resources", path, ".mixer.json", "mixer name", error);
    if (!tree) return nullptr;
    auto mixer = AudioMixer::parse(*tree, error);
    // Groups are assets of their own too; their path is how data names them.
    if (mixer)
        for (auto& g : mixer->groups) g->path = path + ":" + g->groupPath();
    return mixer;
}

std::shared_ptr<Asset> loadGroup(AssetStore& store, const std::string& path, std::string& error) {
    // Splits at the first colon; group names cannot contain one. The part after it goes to
    // findGroup, so a bare group name works as well as a full path.
    auto colon = path.find(':');
    if (colon == std::string::npos) {
        error = "mixer group '" + path + "' should be written as \"<mixer>:<group>\", like \"volume:Master\"";
        return nullptr;
    }
    auto mixer = store.load<AudioMixer>(path.substr(0, colon), error);
    if (!mixer) return nullptr;
    auto g = mixer->findGroup(path.substr(colon + 1));
    if (!g) error = "mixer '" + path.substr(0, colon) + "' has no group '" + path.substr(colon + 1) + "'";
    // The group holds its parents by shared pointer, so its effective volume can be worked out
    // without keeping the mixer.
    return g;
}

}  // namespace

void registerTypes(Registry& r) {
    registerAudioSource(r);
    registerAudioListener(r);
}

// Headless runs do not try to open a device. Headless or after a failed open, the AudioSystem is
// added with a null device and the loaders are still registered, so code that loads clips or sets
// the volume finds them in place.
void install(World& w, bool headless) {
    std::unique_ptr<AudioDevice> device;
    if (!headless) {
        std::string error;
        device = AudioDevice::open(error);
        if (!device)
            log::warn("no audio device could be opened ({}); the game runs without sound", error);
        else
            log::info("sound on {}", device->name());
    }
    // The device may already be running its callback. Moving the unique_ptr leaves the object at
    // the same address, so the pointer SDL holds stays good.
    w.addSubsystem(std::make_unique<AudioSystem>(std::move(device)));
    w.assets().addLoader(typeid(AudioClip), "sound", loadClip);
    w.assets().addLoader(typeid(AudioMixer), "mixer", loadMixer);
    w.assets().addLoader(typeid(AudioMixerGroup), "mixer group", loadGroup);
}

}  // namespace engine::audio
