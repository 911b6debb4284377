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
    // and playing state are not changed.
    void PlayOneShot(AudioClip* oneShot);
    bool isPlaying() const { return playing_; }
    float playTime() const { return time_; }
    const AudioClip* lastOneShot() const { return lastOneShot_; }

private:
    bool playing_ = false;
    float time_ = 0;
    AudioClip* lastOneShot_ = nullptr;
};

}  // namespace engine
