// Rain by chance, and the soft fades of the rain sound that the cave uses too.
//
// Fades of one source do not run together: a fade that starts, in or out,
// takes over from whatever fade of the same source is running, which ends at
// its next step without touching the volume. So two rain rolls a moment apart
// leave the sound heading where the second one says, from the volume the
// first had reached, and a superseded fade-out never stops a sound that a
// later fade-in has started.

#include "engine/scene.h"
#include "scenery/sky.h"

namespace {

// One roll in this many brings rain.
constexpr int kRainOdds = 6;
// Volume moved per step; a step waits for the next frame.
constexpr float kFadeStep = 0.01f;
constexpr float kFadeWaitSeconds = 0.001f;
// A fade-out stops the sound once the volume is down to this.
constexpr float kFadedOutVolume = 0.01f;
constexpr float kFullVolume = 1;

}  // namespace

void Sky::ChanceForRain() {
    if (scene().random().Range(0, kRainOdds) == 0) {
        isRaining = true;
        rainParticles->Play();
        rainAudio->Play();
        StartCoroutine(&Sky::SoftStartAudio, rainAudio);
    } else {
        // Faded out even when it was not raining: the silent source ends stopped.
        isRaining = false;
        rainParticles->Stop();
        StartCoroutine(&Sky::SoftStopAudio, rainAudio);
    }
}

bool Sky::IsLatestFade(const engine::ObjectHandle& source, const engine::AudioSource* audio, unsigned fade) const {
    if (!source) return false;
    auto it = fadesOf_.find(audio);
    return it != fadesOf_.end() && it->second == fade;
}

namespace {

engine::ObjectHandle HandleOf(engine::AudioSource* audio) { return audio ? &audio->gameObject() : nullptr; }

}  // namespace

engine::Routine Sky::SoftStartAudio(engine::AudioSource* audioToFade) {
    const engine::ObjectHandle source = HandleOf(audioToFade);
    const unsigned fade = ++fadesOf_[audioToFade];
    while (IsLatestFade(source, audioToFade, fade) && audioToFade->volume < kFullVolume) {
        audioToFade->volume += kFadeStep;
        co_await engine::Wait{kFadeWaitSeconds};
    }
}

engine::Routine Sky::SoftStopAudio(engine::AudioSource* audioToFade) {
    const engine::ObjectHandle source = HandleOf(audioToFade);
    const unsigned fade = ++fadesOf_[audioToFade];
    while (IsLatestFade(source, audioToFade, fade)) {
        if (audioToFade->volume <= kFadedOutVolume) {
            // The source that was faded is the one that stops, whichever it is.
            audioToFade->Stop();
            co_return;
        }
        audioToFade->volume -= kFadeStep;
        co_await engine::Wait{kFadeWaitSeconds};
    }
}

void Sky::StartRaining() {
    isRaining = true;
    rainParticles->Play();
    rainAudio->Play();
}

void Sky::KeepRainOut() {
    if (!isRaining) return;
    rainParticles->Stop();
    StopCoroutine(&Sky::SoftStartAudio);
    StartCoroutine(&Sky::SoftStopAudio, rainAudio);
}

void Sky::LetRainIn() {
    if (!isRaining) return;
    rainParticles->Play();
    StopCoroutine(&Sky::SoftStopAudio);
    rainAudio->Play();
    StartCoroutine(&Sky::SoftStartAudio, rainAudio);
}
