#pragma once
// Plays a video clip: its time runs in real time, its stills change at their times, and its sound plays
// on an audio source of the same object (added when the object has none).
//
// The still is handed over by sprite path: currentFrameSprite(), and the platform's frame handler
// (Platform::setVideoFrameHandler) is told whenever it changes, with the target object (or the
// player's own object when no target is set).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/platform/VideoClip.h"

namespace engine::audio {
class AudioSource;
}

namespace engine::platform {

class VideoPlayer : public Behaviour {
public:
    /// Starts when enabled (or as soon as a clip is given, if it had none).
    bool playOnEnable = true;
    bool loop = false;
    /// The object whose sprite shows the stills; null: this object.
    Ref<GameObject> target;

    std::shared_ptr<VideoClip> clip() const { return clip_; }
    /// A new clip while playing (or waiting to play) starts from its beginning.
    void setClip(std::shared_ptr<VideoClip> c);
    bool muted() const { return muted_; }
    /// Switches the video's own sound off or on.
    void setMuted(bool m);

    void play();
    void pause();
    void stop();
    /// Started and not paused or finished.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    /// Seconds into the clip.
    double time() const { return time_; }
    void setTime(double t);
    /// The sprite path of the still showing now; empty when none.
    const std::string& currentFrameSprite() const;

    void onEnable() override;
    void onDisable() override;

    /// Called by the platform every frame with the frame's real length.
    void advance(double dt);

private:
    audio::AudioSource* soundSource(bool create);
    void startSound();
    void showFrame();
    std::shared_ptr<VideoClip> clip_;
    bool muted_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool wantsPlay_ = false;
    double time_ = 0;
    std::string shown_;
    Ref<audio::AudioSource> source_;
};

void registerVideoPlayer(Registry& r);

}  // namespace engine::platform
