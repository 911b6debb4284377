/*
 * Keeps an audio source's playback clock; it makes no sound itself. Play, Stop and PlayOneShot set
 * the state, and Update advances it by the scene's delta time until the clip or one-shot has run
 * out. Once nothing is left to count, Update marks itself idle, so Play and PlayOneShot have to
 * wake it.
 */
#include "engine/audio.h"

#include <cmath>

#include "engine/reflection.h"
#include "engine/scene.h"

namespace engine {

const ClassInfo& AudioSource::StaticInfo() {
    static const ClassInfo info = ClassBuilder<AudioSource>("AudioSource")
                                      .field("clip", &AudioSource::clip)
                                      .field("volume", &AudioSource::volume)
                                      .field("loop", &AudioSource::loop)
                                      .field("playOnAwake", &AudioSource::playOnAwake)
                                      .method("Play", &AudioSource::Play)
                                      .method("Stop", &AudioSource::Stop)
                                      .method("isPlaying", &AudioSource::isPlaying)
                                      .build();
    return info;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (oneShotLeft_ > 0) oneShotLeft_ -= scene().time().deltaTime;
    if (!playing_) {
        // Nothing sounding and no one-shot left to count down: nothing to do
        // until Play or PlayOneShot.
        if (!(oneShotLeft_ > 0)) SetUpdateIdle(true);
        return;
    }
    time_ += scene().time().deltaTime;
    float length = clip ? clip->length : 0;
    if (time_ < length) return;
    if (loop && length > 0) {
        // Keeps the overshoot so the loop stays in step: 2.05 s into a 2 s clip becomes 0.05, not
        // 0.
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0;
    }
}

void AudioSource::Play() {
    // Without a clip nothing plays, though the play count still goes up.
    playing_ = clip != nullptr;
    time_ = 0;
    ++playCount_;
    SetUpdateIdle(false);
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0;
    oneShotLeft_ = 0;
}

void AudioSource::PlayOneShot(AudioClip* oneShot) {
    if (!oneShot) return;
    lastOneShot_ = oneShot;
    // Overlapping one-shots share one countdown that holds the longest: a 0.4 s clip with 1 s left
    // keeps 1 s.
    if (oneShot->length > oneShotLeft_) oneShotLeft_ = oneShot->length;
    SetUpdateIdle(false);
    scene().audio().PlayClipAtPoint(oneShot, transform().position(), scene().time().Now());
}

}  // namespace engine
