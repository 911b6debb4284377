/*
 * Runs named clips on an object by moving each one's time and weight forward frame by frame. Play,
 * CrossFade, Blend and Stop only change clip states through StartState, StopState and FadeTo;
 * Advance then carries those states on, and AdvanceState reports through a flag when a clip has
 * ended so that Advance can stop it. A bit mask mirrors the playing flags, so both must change
 * together. Lookups by name go through Find, which logs a missing clip and lets the caller do
 * nothing.
 */
#include "engine/animation.h"

#include <cmath>

#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

namespace {
// Frame times in float may add up a hair short of a round number of seconds.
constexpr double kSnap = 1e-6;
}  // namespace

// Lists only what the data may set; time, weight, fade and the playing flag stay out because the
// methods have to keep them in step with the mask.
const RecordInfo<Animation::State>& Animation::State::Fields() {
    static const auto info = RecordInfo<State>{}
                                 .field("name", &State::name)
                                 .field("length", &State::length)
                                 .field("loop", &State::loop)
                                 .field("speed", &State::speed)
                                 .field("upperBodyOnly", &State::upperBodyOnly);
    return info;
}

const ClassInfo& Animation::StaticInfo() {
    // Stop is overloaded, so the cast picks the version without arguments.
    static const ClassInfo info = ClassBuilder<Animation>("Animation")
                                      .field("clips", &Animation::clips)
                                      .method("Play", &Animation::Play)
                                      .method("CrossFade", &Animation::CrossFade)
                                      .method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
                                      .method("IsPlaying", &Animation::IsPlaying)
                                      .method("currentClip", &Animation::currentClip)
                                      .build();
    return info;
}

void Animation::OnEnable() { scene().AnimationEnabled(*this); }
void Animation::OnDisable() { scene().AnimationDisabled(*this); }

void Animation::AdvanceState(State& s, float dt, bool& stopped) {
    stopped = false;
    if (s.fading) {
        // Fades run on plain frame time; the clip's speed does not stretch them.
        s.fadeElapsed += dt;
        if (s.fadeElapsed >= s.fadeLength - kSnap) {
            s.weight = s.fadeTo;
            s.fading = false;
            // Only a fade asked to stop ends the clip here. One blended down to 0 falls through
            // and its time keeps running.
            if (s.weight <= 0 && s.stopWhenFaded) {
                stopped = true;
                return;
            }
        } else {
            // Fading from 1 to 0 over 0.3 s, the weight after 0.1 s is 1 - 0.1 / 0.3, about 0.67.
            s.weight = s.fadeFrom + (s.fadeTo - s.fadeFrom) * static_cast<float>(s.fadeElapsed / s.fadeLength);
        }
    }
    s.time += static_cast<double>(dt) * s.speed;
    if (s.loop) {
        if (s.length > 0) {
            // A time already inside the clip is its own remainder (fmod is
            // exact and would hand it back unchanged, a negative zero too),
            // so only a lap that ran over or under the clip is divided.
            if (!(s.time >= 0 && s.time < static_cast<double>(s.length))) {
                // With a length of 2, a time of 2.25 becomes 0.25. Running backwards, -0.5 stays
                // -0.5 after fmod and the next line lifts it to 1.5.
                s.time = std::fmod(s.time, static_cast<double>(s.length));
                if (s.time < 0) s.time += s.length;
            }
        } else {
            s.time = 0;
        }
    } else if (s.speed >= 0 ? s.time >= s.length - kSnap : s.time <= kSnap) {
        // Played backwards, a once clip ends at its beginning.
        stopped = true;
    }
}

void Animation::Advance(float dt) {
    SyncPlayingBits();
    bool stopped = false;
    if (clips.size() > kMaskedClips) {
        for (State& s : clips) {
            if (!s.playing) continue;
            AdvanceState(s, dt, stopped);
            if (stopped) StopState(s);
        }
        return;
    }
    // In the order of the list, as the full walk above.
    for (uint64_t bits = playingBits_; bits; bits &= bits - 1) {
        // Takes the lowest set bit, so 0b1010 visits clip 1, then clip 3. The loop walks a copy of
        // the mask, so StopState may clear bits in the member meanwhile.
        size_t i = static_cast<size_t>(__builtin_ctzll(bits));
        State& s = clips[i];
        // A list put in place of the old one in the same storage (the world
        // data or the console setting the clips) may have stopped a clip.
        if (!s.playing) {
            playingBits_ &= ~(uint64_t{1} << i);
            continue;
        }
        AdvanceState(s, dt, stopped);
        if (stopped) StopState(s);
    }
}

void Animation::SyncPlayingBits() {
    // The same storage and size count as the same list; anything else rebuilds the mask from the
    // flags.
    if (bitsFor_ == clips.data() && bitsSize_ == clips.size()) return;
    bitsFor_ = clips.data();
    bitsSize_ = clips.size();
    playingBits_ = 0;
    for (size_t i = 0; i < clips.size() && i < kMaskedClips; ++i)
        if (clips[i].playing) playingBits_ |= uint64_t{1} << i;
}

// Leaves time and weight alone, so callers run StopState first when the clip must begin afresh.
// The state must be an element of `clips`, since its index comes from its address.
void Animation::StartState(State& s) {
    s.playing = true;
    SyncPlayingBits();
    size_t i = static_cast<size_t>(&s - clips.data());
    if (i < kMaskedClips) playingBits_ |= uint64_t{1} << i;
}

void Animation::StopState(State& s) {
    s.playing = false;
    SyncPlayingBits();
    // Clips past the 64th have no bit, and shifting by 64 or more would be undefined.
    size_t i = static_cast<size_t>(&s - clips.data());
    if (i < kMaskedClips) playingBits_ &= ~(uint64_t{1} << i);
    s.weight = 0;
    s.time = 0;
    s.fading = false;
    s.stopWhenFaded = false;
}

void Animation::FadeTo(State& s, float target, float length, bool stopWhenFaded) {
    // The same fade asked for again (as from an update every frame) keeps its
    // progress; restarting it would never let the weight arrive.
    if (s.fading && s.fadeTo == target && s.fadeLength == length && s.stopWhenFaded == stopWhenFaded) return;
    // Set before the early exit below, so a clip that was fading out to stop loses that order when
    // it is faded in or blended again.
    s.stopWhenFaded = stopWhenFaded;
    // A length of 0 lands on the target at once, which also keeps AdvanceState from dividing by
    // zero.
    if (length <= 0 || s.weight == target) {
        s.fading = false;
        s.weight = target;
        if (target <= 0 && stopWhenFaded) StopState(s);
        return;
    }
    s.fading = true;
    // Starting from the present weight avoids a jump when a fade is turned round halfway.
    s.fadeFrom = s.weight;
    s.fadeTo = target;
    s.fadeLength = length;
    s.fadeElapsed = 0;
}

void Animation::Play(const std::string& name) {
    State* target = Find(name, "play");
    if (!target) return;
    for (State& s : clips)
        if (&s != target && s.upperBodyOnly == target->upperBodyOnly) StopState(s);
    // Clears the old time and any running fade, so a clip already playing restarts cleanly.
    StopState(*target);
    StartState(*target);
    target->weight = 1;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    State* target = Find(name, "cross-fade to");
    if (!target) return;
    for (State& s : clips)
        if (&s != target && s.playing && s.upperBodyOnly == target->upperBodyOnly) FadeTo(s, 0, fadeLength, true);
    // A clip still fading out keeps its time and rises from its present weight; a stopped one
    // starts at time 0 and weight 0.
    if (!target->playing) {
        StopState(*target);
        StartState(*target);
    }
    FadeTo(*target, 1, fadeLength, false);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength) {
    State* target = Find(name, "blend");
    if (!target) return;
    if (!target->playing) {
        StopState(*target);
        StartState(*target);
    }
    // Negative targets become 0, but there is no upper limit.
    FadeTo(*target, targetWeight < 0 ? 0 : targetWeight, fadeLength, false);
}

void Animation::Stop() {
    for (State& s : clips) StopState(s);
}

void Animation::Stop(const std::string& name) {
    if (State* s = Find(name, "stop")) StopState(*s);
}

// Right after a cross-fade begins the new clip weighs 0, and its target above 0 is what makes it
// count.
bool Animation::Counts(const State& s) { return s.playing && (s.weight > 0 || (s.fading && s.fadeTo > 0)); }

bool Animation::IsPlaying(const std::string& name) const {
    const State* s = Find(name, "ask about");
    return s && Counts(*s);
}

bool Animation::isPlaying() const {
    for (const State& s : clips)
        if (Counts(s)) return true;
    return false;
}

void Animation::SetSpeed(const std::string& name, float speed) {
    if (State* s = Find(name, "set the speed of")) s->speed = speed;
}

void Animation::SetUpperBodyOnly(const std::string& name, bool upperBodyOnly) {
    // Changes the flag alone; clips already playing in the new layer go on until a later Play or
    // CrossFade.
    if (State* s = Find(name, "change the layer of")) s->upperBodyOnly = upperBodyOnly;
}

// Unlike GetClip, logs nothing when the name is missing, so it suits a mere test.
bool Animation::HasClip(const std::string& name) const {
    for (const State& s : clips)
        if (s.name == name) return true;
    return false;
}

Animation::State* Animation::GetClip(const std::string& name) { return Find(name, "look up"); }
const Animation::State* Animation::GetClip(const std::string& name) const { return Find(name, "look up"); }

std::string Animation::currentClip() const {
    const State* best = nullptr;
    auto rising = [](const State& s) { return s.fading && s.fadeTo > s.weight; };
    for (const State& s : clips) {
        if (s.upperBodyOnly || !Counts(s)) continue;
        // Halfway through a cross-fade both clips may weigh 0.5, and the rising one wins. On any
        // other tie the earlier in the list stays.
        if (!best || s.weight > best->weight || (s.weight == best->weight && rising(s) && !rising(*best))) best = &s;
    }
    return best ? best->name : std::string();
}

Animation::State* Animation::Find(const std::string& name, const char* action) {
    return const_cast<State*>(static_cast<const Animation*>(this)->Find(name, action));
}

// The first clip with the name wins if two share it. The pointer leads into `clips`, so it is good
// only until that list is replaced or grows.
const Animation::State* Animation::Find(const std::string& name, const char* action) const {
    for (const State& s : clips)
        if (s.name == name) return &s;
    log::Error("Animation on '" + gameObject().name + "' cannot " + action + " '" + name + "': no such clip");
    return nullptr;
}

}  // namespace engine
