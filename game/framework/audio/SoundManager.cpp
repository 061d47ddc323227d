/*
 * Runs the game's music and effects through static calls that look up the serving manager each
 * time. Switches and volumes are read from the store at use, so they can be set before a manager
 * exists. PlayMusic either loops one track or starts the Playlist sequence, and both share
 * CurrentMusicIndex. Channels are made on demand by the Ensure methods, because they can go with
 * their scene while the manager stays. A later scene's manager hands its settings over in onCreate
 * through TakeOver.
 */
#include "game/framework/audio/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "game/framework/core/Orvex.h"
#include "game/framework/utils/ListExtensions.h"

namespace OrvexEngine {

namespace {

// The running world's store; between frames (a control set from outside the frame loop), the store of
// the world the serving manager lives in.
engine::Store* CurrentStore() {
    if (engine::World* w = engine::World::current()) return &w->store();
    if (SoundManager* m = SoundManager::Instance()) return &m->world().store();
    return nullptr;
}

// With no store to reach, reads give the default and writes are dropped, so callers need no check.
float StoredFloat(const char* key, float def) {
    engine::Store* s = CurrentStore();
    return s ? s->getFloat(key, def) : def;
}

int StoredInt(const char* key, int def) {
    engine::Store* s = CurrentStore();
    return s ? s->getInt(key, def) : def;
}

void Store(const char* key, int value) {
    if (engine::Store* s = CurrentStore()) s->setInt(key, value);
}

// The argument's type picks the overload and with it the stored kind: a volume must be passed as a
// float, a switch or track index as an int.
void Store(const char* key, float value) {
    if (engine::Store* s = CurrentStore()) s->setFloat(key, value);
}

}  // namespace

float SoundManager::MusicVolume() { return StoredFloat(MusicVolumePref, kDefaultVolume); }

void SoundManager::MusicVolume(float value) {
    // Stored even when there is no channel, since EnsureMusicSource reads the volume when it makes
    // one.
    Store(MusicVolumePref, value);
    if (SoundManager* m = Instance())
        if (engine::audio::AudioSource* s = m->mMusicSource.get()) s->volume = value;
}

float SoundManager::EffectVolume() { return StoredFloat(EffectVolumePref, kDefaultVolume); }

void SoundManager::EffectVolume(float value) {
    Store(EffectVolumePref, value);
    if (SoundManager* m = Instance())
        if (engine::audio::AudioSource* s = m->mSonoreEffectSource.get()) s->volume = value;
}

bool SoundManager::IsPlayingMusic() {
    SoundManager* m = Instance();
    return m && m->mMusicSource && m->mMusicSource->isPlaying();
}

bool SoundManager::IsPlayingEffect() {
    SoundManager* m = Instance();
    return m && m->mSonoreEffectSource && m->mSonoreEffectSource->isPlaying();
}

int SoundManager::MusicCount() {
    SoundManager* m = Instance();
    return m ? int(m->musics.size()) : 0;
}

SoundManager::Clip SoundManager::CurrentMusic() {
    // IsPlayingMusic has already shown that the manager and its channel exist.
    return IsPlayingMusic() ? Instance()->mMusicSource->clip : nullptr;
}

bool SoundManager::Loop() {
    SoundManager* m = Instance();
    return m && m->isLoop;
}

void SoundManager::Loop(bool value) {
    if (SoundManager* m = Instance()) m->isLoop = value;
}

bool SoundManager::HasMusic() {
    SoundManager* m = Instance();
    // True needs a manager, at least one track and the switch on (an absent key counts as on).
    // Callers rely on this to use Instance() unchecked and to index musics.
    return m && !m->musics.empty() && StoredInt(MusicOnPref, 1) != 0;
}

void SoundManager::HasMusic(bool on) {
    if (on)
        DOOnMusic();
    else
        DOOffMusic();
}

bool SoundManager::HasEffect() { return StoredInt(EffectOnPref, 1) != 0; }

void SoundManager::HasEffect(bool on) {
    if (on)
        DOOnEffects();
    else
        DOOffEffects();
}

void SoundManager::DOOnMusic() {
    // The switch is stored first, because PlayMusic returns at once while it reads as off.
    Store(MusicOnPref, 1);
    PlayMusic();
}

void SoundManager::DOOffMusic() {
    // A running Playlist sees the cleared switch at its next turn and ends itself.
    Store(MusicOnPref, 0);
    if (SoundManager* m = Instance())
        if (engine::audio::AudioSource* s = m->mMusicSource.get()) s->stop();
}

void SoundManager::DOOnEffects() { Store(EffectOnPref, 1); }

// Stops nothing: effects already sounding play out, and PlayEffect tests the switch for later
// ones.
void SoundManager::DOOffEffects() { Store(EffectOnPref, 0); }

void SoundManager::PlayMusic() {
    if (!HasMusic()) return;
    SoundManager* m = Instance();
    engine::audio::AudioSource& channel = m->EnsureMusicSource();
    if (m->isLoop) {
        CurrentMusicIndex = StoredInt(CurrentMusicPref, 0);
        // The stored index may come from a longer list: with 3 tracks, a stored 5 falls back to 0.
        if (CurrentMusicIndex < 0 || CurrentMusicIndex >= int(m->musics.size())) CurrentMusicIndex = 0;
        channel.clip = m->musics[std::size_t(CurrentMusicIndex)];
        channel.play();
    } else {
        m->startSequence(m->Playlist());
    }
}

void SoundManager::PlayMusic(int index) {
    CurrentMusicIndex = index;
    // Must come before PlayMusic: loop mode takes the index from the store, list mode from
    // CurrentMusicIndex.
    Store(CurrentMusicPref, index);
    PlayMusic();
}

// Plays one track per turn and sleeps for its length. With 3 tracks and a start at 1, the order is
// 1, 2, 0, 1 and so on.
engine::Task SoundManager::Playlist() {
    for (bool first = true;; first = false) {
        // The first turn plays the current index as it stands; later turns move on.
        if (!first) ++CurrentMusicIndex;
        if (!HasMusic()) {
            // The index has already moved on here, so the track that would have come next is
            // stored.
            Store(CurrentMusicPref, CurrentMusicIndex);
            co_return;
        }
        // Wraps past the end, and also covers a list that changed during the wait.
        if (CurrentMusicIndex < 0 || CurrentMusicIndex >= int(musics.size())) CurrentMusicIndex = 0;
        engine::audio::AudioSource& channel = EnsureMusicSource();
        channel.clip = musics[std::size_t(CurrentMusicIndex)];
        channel.play();
        co_await engine::wait::seconds(channel.clip ? float(channel.clip->length()) : 0.0f);
    }
}

void SoundManager::AddMusic(Clip clip) {
    if (SoundManager* m = Instance()) m->musics.push_back(std::move(clip));
}

void SoundManager::StopMusic() {
    if (!HasMusic()) return;
    if (engine::audio::AudioSource* s = Instance()->mMusicSource.get()) s->stop();
}

void SoundManager::PauseMusic() {
    if (!HasMusic()) return;
    if (engine::audio::AudioSource* s = Instance()->mMusicSource.get()) s->pause();
}

void SoundManager::ResumeMusic() {
    if (!HasMusic()) return;
    if (engine::audio::AudioSource* s = Instance()->mMusicSource.get()) s->resume();
}

void SoundManager::ShuffleMusics() {
    if (!HasMusic()) return;
    SoundManager* m = Instance();
    m->EnsureMusicSource();
    // Reorders the list only. The current index stays, so it may now stand for another track,
    // while the channel keeps the clip it has.
    Extensions::ListExtensions::Shuffle(m->musics, m->world().random());
}

void SoundManager::PlayEffect(const Clip& clip) {
    if (!HasEffect()) return;
    if (SoundManager* m = Instance()) m->EnsureEffectSource().playOneShot(clip);
}

void SoundManager::PlayEffect(const Clip& clip, engine::Vec3 position) {
    if (!HasEffect()) return;
    SoundManager* m = Instance();
    if (!m) return;
    // The channel is not passed to playAt, so the stored effect volume does not shape this sound.
    m->EnsureEffectSource();
    if (auto* audio = m->world().subsystem<engine::audio::AudioSystem>())
        audio->playAt(m->world(), clip, position);
}

void SoundManager::AddListeners(engine::ui::Toggle* musicToggle, engine::ui::Slider* musicSlider,
                                engine::ui::Toggle* effectToggle, engine::ui::Slider* effectSlider) {
    // Each control is set before its listener is added, so binding fires none of them.
    if (musicToggle) {
        // HasMusic is also false for an empty list, so the toggle then shows off even if the
        // stored switch is 1.
        musicToggle->setIsOn(HasMusic());
        // The listeners capture nothing and call static methods, so they act on whichever manager
        // serves when the control changes.
        musicToggle->onValueChanged.add([](bool on) { HasMusic(on); });
    }
    if (effectToggle) {
        effectToggle->setIsOn(HasEffect());
        effectToggle->onValueChanged.add([](bool on) { HasEffect(on); });
    }
    if (musicSlider) {
        musicSlider->setValue(MusicVolume());
        musicSlider->onValueChanged.add([](float v) { MusicVolume(v); });
    }
    if (effectSlider) {
        effectSlider->setValue(EffectVolume());
        effectSlider->onValueChanged.add([](float v) { EffectVolume(v); });
    }
}

engine::audio::AudioSource& SoundManager::MakeChannel(const char* name, float volume) {
    engine::World& w = world();
    engine::GameObject& o = w.createObject(name);
    auto* source = o.addComponent<engine::audio::AudioSource>();
    // The clip is set later and play is called explicitly, so enabling must not start the source.
    source->playOnEnable = false;
    source->volume = volume;
    // A delayed load through the framework takes the channel with the scene it was made in.
    engine::Ref<engine::GameObject> channel = &o;
    // The object may already be gone when the scene changes; the reference then yields null and
    // nothing is destroyed.
    Orvex::onSceneChanged.Add([channel] {
        if (engine::GameObject* c = channel.get()) c->world().destroy(c);
    });
    return *source;
}

engine::audio::AudioSource& SoundManager::EnsureMusicSource() {
    // The reference tests false once the channel has gone, so the next use builds a new one with
    // the current volume and loop mode.
    if (!mMusicSource) {
        engine::audio::AudioSource& s = MakeChannel("Music Audio Source", MusicVolume());
        s.loop = isLoop;
        mMusicSource = &s;
    }
    return *mMusicSource;
}

engine::audio::AudioSource& SoundManager::EnsureEffectSource() {
    if (!mSonoreEffectSource) mSonoreEffectSource = &MakeChannel("Effect Audio Source", EffectVolume());
    return *mSonoreEffectSource;
}

// Runs on the serving manager. The list and modes are copied first because PlayMusic reads them.
void SoundManager::TakeOver(const SoundManager& sceneManager) {
    musics = sceneManager.musics;
    isLoop = sceneManager.isLoop;
    isPlayingOnAwake = sceneManager.isPlayingOnAwake;
    // The new scene's channel is made with the new mode.
    if (engine::audio::AudioSource* s = mMusicSource.get()) s->loop = isLoop;
    // Must precede PlayMusic, or it would end the playlist just started.
    stopAllSequences();  // the last scene's playlist ends with its tracks
    if (isPlayingOnAwake) PlayMusic();
}

// The first manager builds both channels and serves. A later one only passes on its settings and
// returns early, so it makes no channels.
void SoundManager::onCreate() {
    SoundManager* serving = nullptr;
    {
        DesignPatterns::detail::MomentScope scope(gameObject());
        serving = Instance();
    }
    if (serving && serving != this) {
        serving->TakeOver(*this);
        return;
    }
    EnsureMusicSource();
    EnsureEffectSource();
    if (isPlayingOnAwake) PlayMusic();
}

// Both calls check HasMusic, so with music switched off neither touches the channel.
void SoundManager::onAppPause(bool paused) {
    if (paused)
        PauseMusic();
    else
        ResumeMusic();
}

// Puts switches and volumes back to their defaults. The current track key is left alone, so loop
// mode can still find its track.
void SoundManager::onAppQuit() {
    // An absent key already reads as its default: only the ones that were set are written back.
    engine::Store* s = CurrentStore();
    if (!s) return;
    if (s->hasKey(MusicOnPref)) s->setInt(MusicOnPref, 1);
    if (s->hasKey(EffectOnPref)) s->setInt(EffectOnPref, 1);
    if (s->hasKey(MusicVolumePref)) s->setFloat(MusicVolumePref, kDefaultVolume);
    if (s->hasKey(EffectVolumePref)) s->setFloat(EffectVolumePref, kDefaultVolume);
}

void SoundManager::registerType(engine::Registry& r) {
    r.add<SoundManager>("SoundManager", "framework")
        .field("musics", &SoundManager::musics)
        .field("isPlayingOnAwake", &SoundManager::isPlayingOnAwake)
        .field("isLoop", &SoundManager::isLoop);
}

}  // namespace OrvexEngine
