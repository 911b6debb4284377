#pragma once
// An audio source on an object: a clip, a volume, looping, and whether it is
// playing. A clip's length ends a play by itself.

#include "engine/assets.h"
#include "engine/component.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    static const ClassInfo& StaticInfo();

    AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    void Update() override;

    void Play();
    void Stop();
    // Plays a clip once over whatever the source plays; the source's own clip
    // is not changed. The source counts as playing until the clip has ended,
    // so a caller can keep from layering calls on it.
    void PlayOneShot(AudioClip* oneShot);
    bool isPlaying() const { return playing_ || oneShotLeft_ > 0; }
    float playTime() const { return time_; }
    // The source's own clip is sounding (not counting one-shots).
    bool clipPlaying() const { return playing_; }
    // Goes up by one with every Play, so a listener can tell a restart.
    unsigned playCount() const { return playCount_; }
    const AudioClip* lastOneShot() const { return lastOneShot_; }

private:
    bool playing_ = false;
    unsigned playCount_ = 0;
    float time_ = 0;
    float oneShotLeft_ = 0;
    AudioClip* lastOneShot_ = nullptr;
};

}  // namespace engine
