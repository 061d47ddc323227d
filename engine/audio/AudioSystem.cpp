/*
 * Keeps a list of voices on the main thread and posts the commands that make the mixer match it.
 * Starting, stopping and seeking post at once; pause, volume, pitch and loop changes only alter
 * state, which lateFrame compares with the values last sent. pollInput advances the voices' clocks
 * without asking the mixer, so times and flags work with no device. Voices hold raw owner
 * pointers, so componentDestroyed must remove them before the source goes away.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::audio {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (device_) mixer_ = &device_->mixer();
}

AudioSystem::AudioSystem(Mixer& offline) : mixer_(&offline) {}

AudioSystem::~AudioSystem() {
    // The device goes first so its thread has stopped before any sample buffer is released.
    mixer_ = nullptr;
    device_.reset();
}

void AudioSystem::post(const MixCommand& c) {
    if (mixer_) mixer_->post(c);
}

void AudioSystem::setMasterVolume(float v) {
    if (!std::isfinite(v)) v = 0;
    master_ = std::clamp(v, 0.0f, 1.0f);
}

float AudioSystem::gainOf(const Voice& v) const {
    const AudioSource& s = *v.owner;
    if (s.mute) return 0;
    float g = std::max(0.0f, s.volume) * std::max(0.0f, v.scale);
    if (s.outputGroup) g *= std::max(0.0f, s.outputGroup->effectiveVolume());
    return std::isfinite(g) ? g : 0;
}

// The mixer clamps to the same 0..8 range, so the clock in pollInput and the audible sound advance
// at the same rate. A non-finite pitch counts as normal speed.
static float pitchOf(const AudioSource& s) {
    return std::isfinite(s.pitch) ? std::clamp(s.pitch, 0.0f, 8.0f) : 1;
}

std::uint32_t AudioSystem::start(AudioSource& s, const std::shared_ptr<AudioClip>& c, float scale,
                                 bool oneShot) {
    Voice v;
    v.id = nextId_++;
    // Skips 0 when the counter wraps, because the mixer uses id 0 to mark a free slot.
    if (nextId_ == 0) nextId_ = 1;
    v.owner = &s;
    v.clip = c;
    v.scale = scale;
    v.oneShot = oneShot;
    // The sent values record what the Start command carries, so lateFrame posts no Update until
    // something differs.
    v.sentGain = gainOf(v);
    v.sentPitch = pitchOf(s);
    v.sentLoop = !oneShot && s.loop;
    MixCommand m;
    m.kind = MixCommand::Kind::Start;
    m.voice = v.id;
    m.samples = c->samples();
    m.channels = c->channels();
    m.gain = v.sentGain;
    m.pitch = v.sentPitch;
    m.loop = v.sentLoop;
    post(m);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::end(Voice& v, bool cut) {
    // A second call must not post another Stop. The voice stays in the list until the caller
    // erases it, which keeps the callers' loops over voices_ valid.
    if (v.done) return;
    v.done = true;
    if (cut) {
        MixCommand m;
        m.kind = MixCommand::Kind::Stop;
        m.voice = v.id;
        post(m);
    }
}

void AudioSystem::play(AudioSource& s) {
    if (!s.enabledInHierarchy()) {
        log::warn("{}: cannot play a switched-off sound source", s.gameObject().name);
        return;
    }
    for (auto& v : voices_)
        if (v.owner == &s && !v.oneShot) end(v, true);
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
    // Checked after the old main sound was cut, so playing with no clip acts as a stop that spares
    // the one-shots.
    if (!s.clip) return;
    start(s, s.clip, 1, false);
}

void AudioSystem::playOneShot(AudioSource& s, const std::shared_ptr<AudioClip>& c, float scale) {
    if (!c) return;
    if (!s.enabledInHierarchy()) {
        log::warn("{}: cannot play a switched-off sound source", s.gameObject().name);
        return;
    }
    start(s, c, std::isfinite(scale) ? scale : 0, true);
}

void AudioSystem::stop(AudioSource& s) {
    for (auto& v : voices_)
        if (v.owner == &s) end(v, true);
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

void AudioSystem::setPaused(AudioSource& s, bool paused) {
    // Only the flag changes here: pollInput then holds the clock, and lateFrame passes the pause
    // on to the mixer.
    for (auto& v : voices_)
        if (v.owner == &s) v.paused = paused;
}

bool AudioSystem::isPlaying(const AudioSource& s) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.owner == &s && !v.done && !v.paused; });
}

bool AudioSystem::isPaused(const AudioSource& s) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.owner == &s && !v.done && v.paused; });
}

double AudioSystem::time(const AudioSource& s) const {
    for (auto& v : voices_)
        if (v.owner == &s && !v.oneShot && !v.done) return v.time;
    return 0;
}

void AudioSystem::setTime(AudioSource& s, double seconds) {
    for (auto& v : voices_)
        if (v.owner == &s && !v.oneShot && !v.done) {
            v.time = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, v.clip->length());
            MixCommand m;
            m.kind = MixCommand::Kind::Update;
            m.voice = v.id;
            m.seek = true;
            m.position = v.time * kMixRate;
            // Repeats the last sent values so this message changes only the position; newer
            // settings still differ from them and go out in lateFrame.
            m.gain = v.sentGain;
            m.pitch = v.sentPitch;
            m.loop = v.sentLoop;
            m.paused = v.sentPaused;
            post(m);
        }
}

AudioSource* AudioSystem::playAt(World& w, const std::shared_ptr<AudioClip>& clip, Vec3 position,
                                 float volume) {
    if (!clip) return nullptr;
    GameObject& o = w.createObject("PointSound");
    o.transform().setPosition(position);
    auto* s = o.addComponent<AudioSource>();
    s->clip = clip;
    s->volume = volume;
    s->removeWhenDone_ = true;
    s->play();
    return s;
}

void AudioSystem::pollInput(World& w) {
    // Sounds run in real time, as the device plays them: pausing the game by time scale does not hold them.
    const double dt = w.time().realFrameTime;
    for (auto& v : voices_) {
        if (v.done || v.paused) continue;
        v.time += dt * pitchOf(*v.owner);
        double len = v.clip->length();
        if (v.time >= len) {
            // Wrapping keeps the overshoot: a 2 s loop that reaches 2.1 s continues at 0.1 s. The
            // length test keeps an empty clip out of fmod, so it ends instead.
            if (!v.oneShot && v.owner->loop && len > 0)
                v.time = std::fmod(v.time, len);
            else
                end(v, false);  // the mixer reaches the end by itself
        }
    }
    std::vector<AudioSource*> finished;
    for (auto& v : voices_)
        if (v.done && v.owner->removeWhenDone_) finished.push_back(v.owner);
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
    // The finished voices are already erased, so these checks see only the owner's other sounds;
    // the object stays while one of them is playing or paused.
    for (AudioSource* s : finished)
        if (!isPlaying(*s) && !isPaused(*s) && !s->gameObject().destroyPending()) w.destroy(&s->gameObject());
}

void AudioSystem::lateFrame(World&) {
    if (!mixer_) return;
    for (auto& v : voices_) {
        if (v.done) continue;
        float g = gainOf(v), p = pitchOf(*v.owner);
        bool loop = !v.oneShot && v.owner->loop;
        if (g != v.sentGain || p != v.sentPitch || loop != v.sentLoop || v.paused != v.sentPaused) {
            v.sentGain = g, v.sentPitch = p, v.sentLoop = loop, v.sentPaused = v.paused;
            MixCommand m;
            m.kind = MixCommand::Kind::Update;
            m.voice = v.id;
            m.gain = g;
            m.pitch = p;
            m.loop = loop;
            m.paused = v.paused;
            post(m);
        }
    }
    // sentMaster_ starts at -1, outside the 0..1 range, so the first lateFrame with a mixer posts
    // the master volume.
    if (master_ != sentMaster_) {
        sentMaster_ = master_;
        MixCommand m;
        m.kind = MixCommand::Kind::Master;
        m.gain = master_;
        post(m);
    }
    mixer_->collect();
}

void AudioSystem::componentDestroyed(World&, Component& c) {
    auto* s = dynamic_cast<AudioSource*>(&c);
    if (!s) return;
    for (auto& v : voices_)
        if (v.owner == s) end(v, true);
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

void AudioSystem::dump(Json& out) const {
    out["audio"] = {{"masterVolume", masterVolume()}, {"voices", voiceCount()}};
}

}  // namespace engine::audio
