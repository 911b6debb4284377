#pragma once
// What the scene plays, heard through OpenAL: every audio source and every
// one-shot becomes an OpenAL source at its object's place, the clips made by
// the synthesizer the first time they are heard, the master volume on the
// listener. It only reads the scene: hearing a play never changes it.
//
// Call Sync once per drawn frame, after the frame ran. Sources are matched to
// the scene's AudioSources by address and by how often they were played, so a
// source that is played again starts again, and one that went away falls
// silent at the next Sync.
//
// Where the world has the clips "birdsDay" and "cricketsNight", they play as
// beds on the listener: the birds while the ambient light is daylight, the
// crickets at night, blending as it changes.
//
// Without a device (a machine without sound, CI) Open returns null with the
// reason, and the game runs silent. The loopback device (OpenAL Soft's
// ALC_SOFT_loopback) mixes on demand instead of in real time, which lets
// tests hear exact stretches of simulated time.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class Scene;
class AudioSource;

class AudioDevice {
public:
    // The system's default output, or null with the reason in `why`.
    static std::unique_ptr<AudioDevice> Open(std::string& why);
    // An output that mixes only when asked, into stereo float frames at
    // `sampleRate`; null with the reason where OpenAL has no loopback.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate, std::string& why);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The listener at the given pose (the main camera's); `forward` and `up`
    // are unit vectors.
    void Sync(const Scene& scene, Vec3 listener, Vec3 forward, Vec3 up);
    // Loopback only: mixes the next `frames` frames (left, right interleaved).
    std::vector<float> Render(int frames);

private:
    struct Impl;
    explicit AudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The ears are the main camera's (the scene's origin, facing north, without one).
void HearFromMainCamera(AudioDevice* device, const Scene& scene);

// How far from the listener a sound is at its full level; beyond, it falls
// as the inverse of the distance. About the camera's distance from the bear,
// so the bear's own sounds are heard whole and an animal across the meadow
// faintly.
constexpr float kFullLevelDistance = 6;
// One-shots that may sound at once; a new one beyond them takes the place of
// the one that started longest ago (a fight can ask for many at a time).
constexpr int kOneShotVoices = 24;

}  // namespace engine
