#pragma once
// Legacy animation: clips by name on an object, each with its own time,
// speed and weight. Full-body clips and upper-body clips are two layers: the
// upper body plays over whatever the legs do, so fading or playing a clip only
// ever stops or fades the other clips of its own layer. Nothing here moves
// bones; the state is what the game and the renderer read.
//
// The scene advances every switched-on Animation once per frame, after the
// timed calls and the value tweens and before the late updates, so a clip
// started anywhere in the updates has run for the whole of that frame.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {

class Animation : public ComponentOf<Animation> {
public:
    static const ClassInfo& StaticInfo();

    static constexpr float kDefaultFade = 0.3f;

    // One clip: its name, length and looping from the world data; speed and
    // the upper-body flag may come from the data too and change in play.
    // What every frame's advance reads comes first, in a 32-byte start that
    // the alignment keeps within one cache line; what only a fade reads
    // follows, and the name, which no frame reads, comes last.
    struct alignas(32) State {
        static const RecordInfo<State>& Fields();

        // How it plays now. Time is summed in double so that a second of
        // frames ends a one-second clip in that second.
        double time = 0;
        float weight = 0;
        float length = 1;
        float speed = 1;
        bool loop = false;
        // Set only through the methods below, which keep the component's
        // list of playing clips in step.
        bool playing = false;
        bool fading = false;
        bool stopWhenFaded = false;

        // A fade moves the weight from `fadeFrom` to `fadeTo` over
        // `fadeLength` seconds; a cross-fade stops the clip when it reaches 0.
        double fadeElapsed = 0;
        float fadeFrom = 0, fadeTo = 0, fadeLength = 0;
        bool upperBodyOnly = false;
        std::string name;
    };

    // A frame's advance reads only the list and the playing mask below it,
    // never the component's own header: they start a cache line of their
    // own, so each animal's advance reads one line of its component.
    alignas(64) std::vector<State> clips;

    void OnEnable() override;
    void OnDisable() override;
    // One frame of clip time and fades; called by the scene.
    void Advance(float dt);
    // Asks memory for the line of the component Advance reads, many animals
    // ahead of it, and then for the clips it will touch, a few ahead.
    void PrefetchSelf() const { __builtin_prefetch(&clips); }
    void PrefetchPlaying() const {
        if (!playingBits_) return;
        size_t i = static_cast<size_t>(__builtin_ctzll(playingBits_));
        if (i >= clips.size()) return;
        const char* s = reinterpret_cast<const char*>(clips.data() + i);
        // A frame reads only the clip's first line (see State).
        __builtin_prefetch(s);
    }

    // Starts the clip from its beginning at full weight, even when it was
    // already playing, and stops every other clip of its layer at once.
    void Play(const std::string& name);
    // Brings the clip to full weight over the fade while every other clip of
    // its layer fades out and stops. A clip that was not playing starts from
    // its beginning; one that was keeps its time. Asking again for the fade
    // that is already running leaves it running, so it may be asked for every
    // frame.
    void CrossFade(const std::string& name, float fadeLength = kDefaultFade);
    // Moves only this clip's weight toward the target over the fade; starts
    // the clip (from its beginning, at weight 0) when it was not playing. A
    // clip blended down to 0 keeps running but no longer counts as playing.
    void Blend(const std::string& name, float targetWeight, float fadeLength = kDefaultFade);
    void Stop();
    void Stop(const std::string& name);

    // Playing and either weighing something or on its way up: a clip just
    // cross-faded in counts at once; one faded or blended down to 0 does not.
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;

    void SetSpeed(const std::string& name, float speed);
    void SetUpperBodyOnly(const std::string& name, bool upperBodyOnly);

    bool HasClip(const std::string& name) const;
    // Null, with a log line, for a name that is not one of the clips.
    State* GetClip(const std::string& name);
    const State* GetClip(const std::string& name) const;
    // The full-body clip that weighs most (the one fading in on a tie), or ""
    // when none plays.
    std::string currentClip() const;

private:
    State* Find(const std::string& name, const char* action);
    const State* Find(const std::string& name, const char* action) const;
    void StopState(State& s);
    void StartState(State& s);
    void FadeTo(State& s, float target, float length, bool stopWhenFaded);
    static bool Counts(const State& s);
    static void AdvanceState(State& s, float dt, bool& stopped);
    // A bit for each of the first kMaskedClips clips that plays, so that a
    // frame touches only those: a crowd's animals carry a dozen clips each
    // and play one or two. Made again from the flags whenever the list of
    // clips is not the one it was made for (replaced, grown, copied); a
    // marked clip found stopped (a list set anew in the same storage) is
    // passed over and unmarked.
    static constexpr size_t kMaskedClips = 64;
    void SyncPlayingBits();
    // In the line that `clips` starts (see there).
    uint64_t playingBits_ = 0;
    const State* bitsFor_ = nullptr;
    size_t bitsSize_ = 0;
};
static_assert(sizeof(Animation) <= 128, "the advance's fields share the component's second line");

}  // namespace engine
