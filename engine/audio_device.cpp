/*
 * Mirrors the scene's playback state into OpenAL once per Sync. Each Sync sets the listener, then
 * the ambient beds, then one voice per AudioSource, and last the one-shots added to the scene's
 * record since the previous call. Voices, one-shot sources, beds and clip buffers live in Impl and
 * are reused between calls, and the counters kept beside them tell a new play from one already
 * heard. Open and OpenLoopback differ only in the device and context they set up; Render then
 * pulls samples from a loopback device.
 */
#include "engine/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio.h"
#include "engine/audio_synth.h"
#include "engine/scene.h"

// OpenAL Soft's loopback extension; the browser's OpenAL has none, and there
// only the real device opens.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define BEARSIM_HAS_LOOPBACK 1
#endif

namespace engine {
namespace {

// Beyond this the inverse fall stops: a sound across the whole world is still
// a whisper rather than cut off, and no farther one is quieter.
constexpr float kFarthestDistance = 250;

// The day and night beds: loops on the listener, weighed by how bright the
// ambient light is. Daylight's ambient is about 0.75 and night's under 0.3;
// between those the birds give way to the crickets.
constexpr const char* kDayBed = "birdsDay";
constexpr const char* kNightBed = "cricketsNight";
constexpr float kNightBrightness = 0.3f, kDayBrightness = 0.6f;
// Beds sit under the game's own sounds.
constexpr float kBedLevel = 0.35f;

}  // namespace

// Owns every OpenAL object. The al calls act on the current context, so a context must be current
// before any member that makes or changes sources and buffers runs.
struct AudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
#ifdef BEARSIM_HAS_LOOPBACK
    // Stays null on a real-time device, which is how Render tells the two kinds apart.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
#endif

    // Clips by name, made the first time they are heard.
    std::unordered_map<std::string, ALuint> buffers;

    // What was last started for one AudioSource. Comparing playCount and clip with the source's
    // present values shows whether it has to be started again.
    struct Voice {
        ALuint source = 0;
        unsigned playCount = 0;
        const AudioClip* clip = nullptr;
        bool seen = false;
    };
    std::map<const AudioSource*, Voice> voices;

    struct OneShotVoice {
        ALuint source = 0;
        uint64_t started = 0;  // which one-shot it plays
    };
    std::vector<OneShotVoice> oneShots;
    // The scene's one-shot total as of the last Sync; the difference from the present total is
    // what is new.
    uint64_t oneShotsHeard = 0;
    bool first = true;
    ALuint beds[2] = {0, 0};  // day, night

    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses. The context must stop being current before it is destroyed, and the device closes
    // last. After a failed open the context or device may be null, hence the checks.
    ~Impl() {
        for (auto& [_, v] : voices) alDeleteSources(1, &v.source);
        for (auto& v : oneShots) alDeleteSources(1, &v.source);
        for (ALuint b : beds)
            if (b) alDeleteSources(1, &b);
        for (auto& [_, b] : buffers) alDeleteBuffers(1, &b);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // Returns the cached buffer for a name, synthesizing it on first use. The name alone is the
    // key, so the length given first decides how long the buffer is.
    ALuint Buffer(const std::string& name, float length) {
        auto it = buffers.find(name);
        if (it != buffers.end()) return it->second;
        std::vector<float> samples = SynthesizeClip(name, length);
        std::vector<int16_t> pcm(samples.size());
        // Clamping first keeps the product within 16 bits: a sample of 1.2 becomes 32767 instead
        // of overflowing. The data is mono because OpenAL places only mono buffers in space.
        for (size_t i = 0; i < samples.size(); ++i)
            pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     kSynthSampleRate);
        buffers.emplace(name, buffer);
        return buffer;
    }

    // With the clamped inverse model and a rolloff of 1, gain is 6 divided by the distance: full
    // up to 6 units, 0.5 at 12, and about 0.024 from 250 on.
    static ALuint NewSource() {
        ALuint s = 0;
        alGenSources(1, &s);
        alSourcef(s, AL_REFERENCE_DISTANCE, kFullLevelDistance);
        alSourcef(s, AL_MAX_DISTANCE, kFarthestDistance);
        alSourcef(s, AL_ROLLOFF_FACTOR, 1);
        return s;
    }

    static void Place(ALuint s, const std::string& clip, Vec3 at) {
        // Interface sounds are played at the world origin but belong to the
        // screen: they sit on the listener.
        bool onListener = IsInterfaceSound(clip);
        // Set both ways on each call, since a reused one-shot source may have played an interface
        // sound before.
        alSourcei(s, AL_SOURCE_RELATIVE, onListener ? AL_TRUE : AL_FALSE);
        if (onListener) alSource3f(s, AL_POSITION, 0, 0, 0);
        else alSource3f(s, AL_POSITION, at.x, at.y, at.z);
    }

    void SyncSource(const AudioSource& a) {
        auto [it, added] = voices.try_emplace(&a);
        Voice& v = it->second;
        v.seen = true;
        if (added) {
            // One less than the real count makes the comparison below see a new play. If the count
            // is 0, the unsigned value wraps and still differs.
            v.source = NewSource();
            // A source already playing when first heard starts from where
            // the game has it.
            v.playCount = a.playCount() - 1;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A source can count as playing while it is disabled or its object inactive; it is
        // silenced then. When it comes back, a loop resumes at the game's play time, but a
        // once-played clip that was cut off stays silent until the next Play.
        bool wanted = a.clipPlaying() && a.clip && a.enabled() && a.gameObject().activeInHierarchy();
        if (!wanted) {
            if (state == AL_PLAYING) alSourceStop(v.source);
            v.playCount = a.playCount();
            return;
        }
        Place(v.source, a.clip->name, a.transform().position());
        alSourcef(v.source, AL_GAIN, std::max(a.volume, 0.0f));
        alSourcei(v.source, AL_LOOPING, a.loop ? AL_TRUE : AL_FALSE);
        if (v.playCount != a.playCount() || v.clip != a.clip || state != AL_PLAYING) {
            // A once-played clip that OpenAL finished while the game still
            // counts it as playing is not started again.
            bool restart = v.playCount != a.playCount() || v.clip != a.clip;
            if (restart || (a.loop && state != AL_PLAYING)) {
                alSourceStop(v.source);
                // A buffer can't be swapped on a playing source, so the stop comes first. The
                // offset is applied after the buffer because it refers to the attached clip.
                alSourcei(v.source, AL_BUFFER, static_cast<ALint>(Buffer(a.clip->name, a.clip->length)));
                alSourcef(v.source, AL_SEC_OFFSET, a.playTime());
                alSourcePlay(v.source);
            }
            v.playCount = a.playCount();
            v.clip = a.clip;
        }
    }

    // Picks a source in order of preference: one that has finished, a new one while under the
    // limit, or else the one with the lowest start number, which is cut off. A clip name the scene
    // doesn't know plays nothing.
    void PlayOneShot(const Scene& scene, const OneShot& shot, uint64_t number) {
        const AudioClip* clip = scene.FindClip(shot.clip);
        if (!clip) return;
        OneShotVoice* voice = nullptr;
        for (auto& v : oneShots) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                voice = &v;
                break;
            }
        }
        if (!voice && oneShots.size() < static_cast<size_t>(kOneShotVoices)) {
            oneShots.push_back({NewSource(), 0});
            voice = &oneShots.back();
        }
        if (!voice)
            voice = &*std::min_element(oneShots.begin(), oneShots.end(),
                                       [](const auto& a, const auto& b) { return a.started < b.started; });
        voice->started = number;
        alSourceStop(voice->source);
        alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(Buffer(clip->name, clip->length)));
        alSourcei(voice->source, AL_LOOPING, AL_FALSE);
        alSourcef(voice->source, AL_GAIN, 1);
        Place(voice->source, clip->name, shot.position);
        alSourcePlay(voice->source);
    }

    // Birds by day, crickets by night, where the world has their clips.
    void SyncBeds(const Scene& scene) {
        Color a = scene.render().ambientLight;
        float brightness = 0.3f * a.r + 0.59f * a.g + 0.11f * a.b;
        // Maps brightness 0.3 to 0 and 0.6 to 1. At 0.45 day is 0.5, so both beds play at 0.35 *
        // 0.5 = 0.175.
        float day = std::clamp((brightness - kNightBrightness) / (kDayBrightness - kNightBrightness), 0.0f, 1.0f);
        const char* names[2] = {kDayBed, kNightBed};
        float gains[2] = {day, 1 - day};
        for (int i = 0; i < 2; ++i) {
            const AudioClip* clip = scene.FindClip(names[i]);
            if (!clip) continue;
            // Each bed is started once and then loops on even at gain 0, so later calls only
            // change its level and the blend never restarts a clip.
            if (!beds[i]) {
                beds[i] = NewSource();
                alSourcei(beds[i], AL_SOURCE_RELATIVE, AL_TRUE);
                alSource3f(beds[i], AL_POSITION, 0, 0, 0);
                alSourcei(beds[i], AL_LOOPING, AL_TRUE);
                alSourcei(beds[i], AL_BUFFER, static_cast<ALint>(Buffer(clip->name, clip->length)));
                alSourcePlay(beds[i]);
            }
            alSourcef(beds[i], AL_GAIN, kBedLevel * gains[i]);
        }
    }

    void Sync(const Scene& scene, Vec3 listener, Vec3 forward, Vec3 up) {
        // Another AudioDevice may have made its own context current since the last call.
        alcMakeContextCurrent(context);
        alListener3f(AL_POSITION, listener.x, listener.y, listener.z);
        ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
        alListenerfv(AL_ORIENTATION, orientation);
        alListenerf(AL_GAIN, std::clamp(scene.audio().masterVolume, 0.0f, 1.0f));

        SyncBeds(scene);
        // Mark and sweep: SyncSource marks each voice whose source is still in the scene, and the
        // loop after it deletes the rest. A leftover key may point to a source that no longer
        // exists, so the sweep never dereferences it.
        for (auto& [_, v] : voices) v.seen = false;
        for (const auto& object : scene.objects()) {
            if (object->destroyed()) continue;
            for (const auto& c : object->components())
                if (const auto* a = dynamic_cast<const AudioSource*>(c.get())) SyncSource(*a);
        }
        for (auto it = voices.begin(); it != voices.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            alDeleteSources(1, &it->second.source);
            it = voices.erase(it);
        }

        // The one-shots played since the last Sync that the record still
        // holds; on the first Sync, whatever start-up played is long over.
        const AudioSystem& audio = scene.audio();
        uint64_t played = audio.oneShotsPlayed;
        // A total below the one remembered means the count began again, as with a different scene;
        // nothing already in its record is played.
        if (first || played < oneShotsHeard) oneShotsHeard = played;
        first = false;
        // With 10 heard, 13 played and 8 in the record, fresh is 3: entries 5, 6 and 7 play as
        // numbers 10, 11 and 12. If more were played than the record holds, only those still in it
        // are heard.
        uint64_t fresh = std::min<uint64_t>(played - oneShotsHeard, audio.recentOneShots.size());
        for (uint64_t i = audio.recentOneShots.size() - fresh; i < audio.recentOneShots.size(); ++i)
            PlayOneShot(scene, audio.recentOneShots[static_cast<size_t>(i)], played - (audio.recentOneShots.size() - i));
        oneShotsHeard = played;
    }
};

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& why) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        why = "no sound device could be opened";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        why = "the sound device would not start";
        return nullptr;
    }
    // The distance model belongs to the current context, so it is set only after that context is
    // made current. The clamped form is what makes the reference and maximum distances bound the
    // gain.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, std::string& why) {
#ifdef BEARSIM_HAS_LOOPBACK
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        why = "this OpenAL has no loopback device";
        return nullptr;
    }
    // Extension functions are looked up at run time and may come back null, so both pointers are
    // checked before use.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    impl->device = open ? open(nullptr) : nullptr;
    if (!impl->device || !impl->renderSamples) {
        why = "the loopback device would not open";
        return nullptr;
    }
    // A list of name and value pairs ended by 0. It fixes the mix as stereo floats, the layout
    // Render sizes its buffer for.
    ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                           ALC_FREQUENCY, sampleRate, 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        why = "the loopback device would not mix stereo floats";
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
#else
    (void)sampleRate;
    why = "this OpenAL has no loopback device";
    return nullptr;
#endif
}

void AudioDevice::Sync(const Scene& scene, Vec3 listener, Vec3 forward, Vec3 up) {
    impl_->Sync(scene, listener, forward, up);
}

std::vector<float> AudioDevice::Render(int frames) {
    // Two floats per frame, so 3 frames give 6. A negative count gives an empty result, and a
    // device without loopback returns zeros of the requested length.
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
#ifdef BEARSIM_HAS_LOOPBACK
    if (impl_->renderSamples && frames > 0) {
        alcMakeContextCurrent(impl_->context);
        impl_->renderSamples(impl_->device, out.data(), frames);
    }
#endif
    return out;
}

void HearFromMainCamera(AudioDevice* device, const Scene& scene) {
    // A null device is accepted, so a game running silent can make the same call every frame.
    if (!device) return;
    const GameObject* camera = scene.FindWithTag("MainCamera");
    if (!camera) {
        device->Sync(scene, {}, {0, 0, 1}, {0, 1, 0});
        return;
    }
    const Transform& t = camera->transform;
    device->Sync(scene, t.position(), t.forward(), t.up());
}

}  // namespace engine
