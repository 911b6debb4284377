#include "engine/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// The clip's own noise: xorshift seeded by the name's FNV-1a hash.
class Noise {
public:
    explicit Noise(const std::string& name) {
        uint32_t h = 2166136261u;
        for (unsigned char c : name) h = (h ^ c) * 16777619u;
        state_ = h ? h : 1;
    }
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1;
    }
    float Between(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }

private:
    uint32_t state_;
};

// One-pole low-pass filter; the high-pass is what it takes away.
struct LowPass {
    float y = 0;
    float Step(float x, float cutoff, float rate) {
        float a = 1 - std::exp(-kTwoPi * std::max(cutoff, 1.0f) / rate);
        y += a * (x - y);
        return y;
    }
};

// Rises linearly over `attack`, falls linearly over `release` at the end.
float AttackRelease(float t, float length, float attack, float release) {
    float up = attack > 0 ? std::min(t / attack, 1.0f) : 1;
    float down = release > 0 ? std::clamp((length - t) / release, 0.0f, 1.0f) : 1;
    return up * down;
}

// A struck sound that dies away: full at `start`, e-folded every `decay` s.
float Strike(float t, float start, float decay) { return t < start ? 0 : std::exp(-(t - start) / decay); }

struct Clip {
    std::vector<float> s;
    float rate;
    Noise noise;
    Clip(const std::string& name, float length, float sampleRate)
        : s(static_cast<size_t>(std::max(length, 0.0f) * sampleRate)), rate(sampleRate), noise(name) {}
    float length() const { return static_cast<float>(s.size()) / rate; }
    float TimeOf(size_t i) const { return static_cast<float>(i) / rate; }
    // Adds what `voice` gives for each time.
    void Add(const std::function<float(float)>& voice) {
        for (size_t i = 0; i < s.size(); ++i) s[i] += voice(TimeOf(i));
    }
    // Peak to `level`, so each recipe sets how loud it is against the others.
    void Normalize(float level) {
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        if (peak > 0)
            for (float& v : s) v *= level / peak;
    }
};

// A voiced call: a buzzing sawtooth (vocal folds) whose pitch glides from
// `from` to `to` Hz, roughened by a fast tremolo and breath noise, through a
// low-pass that stands for the throat. Growls, roars, bleats and quacks are
// this with other numbers.
struct Call {
    float from = 100, to = 100;
    float throat = 1500;   // low-pass cutoff, Hz
    float breath = 0.3f;   // share of noise
    float rough = 20;      // tremolo rate, Hz
    float attack = 0.05f, release = 0.3f;
    float square = 0;      // share of square wave: nasal calls (a duck)
};

void AddCall(Clip& c, const Call& k, float start = 0, float length = -1) {
    if (length < 0) length = c.length() - start;
    LowPass throat, breathFilter;
    float phase = 0;
    for (size_t i = 0; i < c.s.size(); ++i) {
        float t = c.TimeOf(i) - start;
        if (t < 0 || t > length) continue;
        float u = length > 0 ? t / length : 0;
        float pitch = k.from + (k.to - k.from) * u;
        pitch *= 1 + 0.02f * std::sin(kTwoPi * 5 * t) + 0.01f * c.noise.Next();
        phase += pitch / c.rate;
        phase -= std::floor(phase);
        float saw = 2 * phase - 1;
        float sq = phase < 0.5f ? 1.0f : -1.0f;
        float voiced = saw * (1 - k.square) + sq * k.square;
        float breath = breathFilter.Step(c.noise.Next(), k.throat * 1.5f, c.rate);
        float trem = 1 - 0.35f * (0.5f + 0.5f * std::sin(kTwoPi * k.rough * t));
        float x = throat.Step(voiced * (1 - k.breath) + breath * k.breath * 3, k.throat, c.rate);
        c.s[i] += x * trem * AttackRelease(t, length, k.attack, k.release);
    }
}

// Filtered noise shaped by an envelope: hiss, whoosh, splash, rain. Only the
// stretch from `from` to `to` seconds is made (the envelope is 0 elsewhere).
void AddNoise(Clip& c, float lowCut, float highCut, const std::function<float(float)>& envelope, float from = 0,
              float to = 1e9f) {
    LowPass low, high;
    size_t first = static_cast<size_t>(std::max(from, 0.0f) * c.rate);
    size_t last = std::min(c.s.size(), static_cast<size_t>(std::min(to, c.length()) * c.rate));
    for (size_t i = first; i < last; ++i) {
        float t = c.TimeOf(i);
        float e = envelope(t);
        float n = c.noise.Next();
        float band = low.Step(n, highCut, c.rate);
        band -= high.Step(band, lowCut, c.rate);
        c.s[i] += band * e;
    }
}

// A sine tone with an envelope; `glide` Hz per second bends it.
// Made until it has died away to well under a sample's step (12 decays).
void AddTone(Clip& c, float freq, float start, float decay, float glide = 0, float gain = 1) {
    float phase = 0;
    size_t first = static_cast<size_t>(std::max(start, 0.0f) * c.rate);
    size_t last = std::min(c.s.size(), static_cast<size_t>((start + 12 * decay) * c.rate) + 1);
    for (size_t i = first; i < last; ++i) {
        float t = c.TimeOf(i) - start;
        if (t < 0) continue;
        phase += (freq + glide * t) / c.rate;
        c.s[i] += gain * std::sin(kTwoPi * phase) * std::exp(-t / decay) * std::min(t / 0.004f, 1.0f);
    }
}

// A short low thump with a little crunch on top: a paw on grass.
void AddStep(Clip& c, float at, float weight) {
    AddTone(c, 70, at, 0.04f, -200, weight);
    LowPass f;
    for (size_t i = 0; i < c.s.size(); ++i) {
        float t = c.TimeOf(i) - at;
        if (t < 0 || t > 0.12f) continue;
        c.s[i] += 0.5f * weight * f.Step(c.noise.Next(), 1800, c.rate) * std::exp(-t / 0.03f);
    }
}

struct AnimalVoice {
    const char* kind;
    Call angry;
};

// Each kind's angry call; attacks, deaths and calls are made from it.
const AnimalVoice kAnimals[] = {
    {"wolf", {150, 130, 1600, 0.35f, 28}},
    {"cougar", {210, 180, 2800, 0.55f, 34}},
    {"boar", {105, 90, 1100, 0.45f, 16}},
    {"moose", {85, 70, 800, 0.2f, 9, 0.15f, 0.5f}},
    {"deer", {380, 330, 2400, 0.2f, 11}},
    {"spider", {60, 60, 6000, 0.97f, 45}},
    {"rabbit", {900, 1100, 4000, 0.25f, 18, 0.02f, 0.1f}},
    {"duck", {480, 420, 2000, 0.1f, 22, 0.01f, 0.1f, 0.6f}},
};

bool StartsWith(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }

void Splash(Clip& c, float at, float size) {
    AddNoise(c, 200, 5000, [&](float t) { return t < at ? 0 : size * Strike(t, at, 0.12f) * (1 - Strike(t, at, 0.004f)); });
    for (int b = 0; b < 6; ++b)
        AddTone(c, c.noise.Between(400, 900), at + c.noise.Between(0.05f, 0.5f), 0.03f, 4000, 0.25f * size);
}

void AnimalClip(Clip& c, const AnimalVoice& v, const std::string& what) {
    Call k = v.angry;
    float len = c.length();
    if (std::string(v.kind) == "salmon") return;
    if (what == "Angry") {
        AddCall(c, k);
    } else if (what == "Attack") {
        // A short, higher snap with a bite of noise at its start.
        k.from *= 1.3f;
        k.to *= 1.1f;
        k.attack = 0.01f;
        k.release = 0.2f;
        AddCall(c, k);
        AddNoise(c, 1500, 7000, [](float t) { return 0.6f * Strike(t, 0, 0.03f); });
    } else if (what == "Death") {
        // The call sinks and dies away.
        k.to = k.from * 0.45f;
        k.attack = 0.02f;
        k.release = len * 0.7f;
        AddCall(c, k);
    } else {  // "Call": the kind's calm voice, higher and smoother
        k.from *= 1.6f;
        k.to *= std::string(v.kind) == "wolf" ? 2.6f : 1.4f;  // the wolf howls up
        k.breath *= 0.5f;
        k.rough *= 0.3f;
        k.attack = 0.2f;
        k.release = 0.6f;
        AddCall(c, k);
    }
}

// The bear's voice: a deep roar (85 Hz falling to 70) with a rough throat.
const Call kBearRoar{85, 70, 1400, 0.35f, 17, 0.2f, 0.8f};

struct Made {
    float level;  // peak after normalising
};

Made Bear(Clip& c, const std::string& what) {
    float len = c.length();
    if (what == "Roar") {
        AddCall(c, kBearRoar);
        return {0.95f};
    }
    if (what == "RoarFamily") {
        // The family joins: the bear's roar with a higher voice over it.
        AddCall(c, kBearRoar);
        Call mate = kBearRoar;
        mate.from = 120, mate.to = 105;
        AddCall(c, mate, 0.3f);
        Call cub = kBearRoar;
        cub.from = 260, cub.to = 220, cub.throat = 2500;
        AddCall(c, cub, 0.6f);
        return {0.95f};
    }
    if (StartsWith(what, "Bite")) {
        // Teeth meeting: two sharp clicks and the thud of the jaw.
        float second = what == "Bite2" ? 0.12f : 0.09f;
        AddNoise(c, 2000, 9000, [&](float t) { return Strike(t, 0.01f, 0.012f) + 0.7f * Strike(t, second, 0.012f); });
        AddTone(c, 120, 0.01f, 0.06f, -300, 0.8f);
        Call snarl = kBearRoar;
        snarl.from = 130, snarl.to = 110, snarl.attack = 0.01f, snarl.release = 0.15f;
        AddCall(c, snarl, 0, std::min(len, 0.25f));
        return {0.9f};
    }
    if (what == "Swipe") {
        // A whoosh: noise whose band rises and falls with the paw's speed.
        LowPass f;
        for (size_t i = 0; i < c.s.size(); ++i) {
            float u = c.TimeOf(i) / len;
            float bell = std::sin(3.14159f * u);
            c.s[i] += f.Step(c.noise.Next(), 300 + 2500 * bell, c.rate) * bell * bell;
        }
        return {0.7f};
    }
    if (what == "Roll") {
        AddNoise(c, 30, 350, [&](float t) { return AttackRelease(t, len, 0.1f, 0.3f); });
        AddStep(c, 0.1f, 1.5f);
        AddStep(c, 0.55f, 1.2f);
        return {0.75f};
    }
    if (what == "Walk" || what == "Run") {
        // Two paws in the clip's length: the clip repeats while the bear moves.
        AddStep(c, 0.02f, 1);
        AddStep(c, len * 0.5f + 0.02f, 0.8f);
        return {what == "Run" ? 0.55f : 0.4f};
    }
    if (what == "Death") {
        Call fall = kBearRoar;
        fall.to = 45;
        fall.release = len * 0.7f;
        AddCall(c, fall, 0, len * 0.8f);
        AddStep(c, len * 0.6f, 2);
        return {0.9f};
    }
    if (what == "Chew" || what == "EatEgg") {
        if (what == "EatEgg") AddNoise(c, 2500, 9000, [](float t) { return 1.5f * Strike(t, 0.01f, 0.02f); });
        for (float at = what == "EatEgg" ? 0.15f : 0.02f; at < len - 0.1f; at += 0.19f)
            AddNoise(c, 300, 1800, [at](float t) { return Strike(t, at, 0.05f); }, at, at + 0.5f);
        return {0.6f};
    }
    if (what == "Drink") {
        // Laps: each a little bloop bending up.
        for (float at = 0.05f; at < len - 0.1f; at += 0.24f) AddTone(c, 320, at, 0.05f, 6000, 1);
        return {0.5f};
    }
    return {0};
}

Made Interface(Clip& c, const std::string& name) {
    // Notes of a major chord, for the chimes.
    constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f;
    if (name == "uiClick") AddTone(c, 1800, 0, 0.012f);
    else if (name == "uiClick2") AddTone(c, 1300, 0, 0.015f);
    else if (name == "volumeUp") AddTone(c, 900, 0, 0.04f), AddTone(c, 1350, 0.08f, 0.04f);
    else if (name == "volumeDown") AddTone(c, 1350, 0, 0.04f), AddTone(c, 900, 0.08f, 0.04f);
    else if (name == "levelUp") {
        float notes[] = {C5, E5, G5, C6};
        for (int i = 0; i < 4; ++i) AddTone(c, notes[i], 0.15f * i, i == 3 ? 0.6f : 0.25f, 0, 0.8f);
    } else if (name == "outOfEnergy") AddTone(c, 330, 0, 0.25f, -80), AddTone(c, 220, 0.3f, 0.4f, -60);
    else if (name == "collectedFossil")
        for (int i = 0; i < 5; ++i) AddTone(c, C6 * (1 + 0.25f * i), 0.08f * i, 0.2f, 0, 0.6f);
    else if (name == "breed") {
        // The cub's birth: a soft, slow chord that swells.
        for (float f : {C5, E5, G5}) AddTone(c, f, 0, 0.8f, 0, 0.5f);
        AddTone(c, C6, 0.4f, 0.9f, 0, 0.4f);
    } else if (name == "treatSpawn") AddTone(c, 700, 0, 0.15f, 2500);
    else if (name == "showFact") AddTone(c, G5, 0, 0.25f), AddTone(c, C6, 0.15f, 0.4f);
    else return {0};
    return {0.7f};
}

Made Ambience(Clip& c, const std::string& name) {
    float len = c.length();
    if (name == "rainLoop") {
        // Soft hiss with drops landing in it.
        AddNoise(c, 500, 4000, [](float) { return 1.0f; });
        for (int i = 0; i < static_cast<int>(len * 30); ++i)
        {
            float at = c.noise.Between(0, len);
            AddNoise(c, 1500, 6000, [at](float t) { return 2 * Strike(t, at, 0.01f); }, at, at + 0.12f);
        }
        return {0.45f};
    }
    if (name == "riverWater") {
        // Deep rushing water whose level swells and settles.
        AddNoise(c, 60, 700, [len](float t) { return 0.8f + 0.2f * std::sin(kTwoPi * t * 3 / len); });
        AddNoise(c, 800, 3000, [len](float t) { return 0.15f + 0.1f * std::sin(kTwoPi * t * 7 / len); });
        return {0.5f};
    }
    if (name == "birdsDay") {
        for (float at = 0.3f; at < len - 0.5f; at += c.noise.Between(0.4f, 1.6f)) {
            float f = c.noise.Between(2500, 4000);
            int notes = static_cast<int>(c.noise.Between(2, 5));
            for (int i = 0; i < notes; ++i) AddTone(c, f, at + 0.09f * i, 0.03f, c.noise.Between(-8000, 8000), 0.6f);
        }
        return {0.3f};
    }
    if (name == "cricketsNight") {
        // Chirps of three pulses at 4.5 kHz, about three chirps a second.
        for (float at = 0.05f; at < len - 0.2f; at += c.noise.Between(0.28f, 0.4f))
            for (int i = 0; i < 3; ++i) AddTone(c, 4500, at + 0.03f * i, 0.008f, 0, 1);
        return {0.25f};
    }
    return {0};
}

}  // namespace

bool IsInterfaceSound(const std::string& name) {
    static const char* const kInterface[] = {"uiClick", "uiClick2", "volumeUp", "volumeDown", "levelUp", "outOfEnergy",
                                             "collectedFossil", "breed", "treatSpawn", "showFact"};
    return std::find(std::begin(kInterface), std::end(kInterface), name) != std::end(kInterface);
}

std::vector<float> SynthesizeClip(const std::string& name, float length, int sampleRate) {
    // A loop is made a little longer and its tail laid over its head, so the
    // seam is heard as nothing.
    const bool loop = name == "rainLoop" || name == "riverWater" || name == "birdsDay" || name == "cricketsNight";
    const float seam = loop ? 0.25f : 0;
    Clip c(name, length + seam, static_cast<float>(sampleRate));
    Made made{0};
    if (StartsWith(name, "bear")) made = Bear(c, name.substr(4));
    else if (name == "waterSplash" || StartsWith(name, "salmon")) Splash(c, 0.02f, 1), made = {0.8f};
    if (made.level == 0 && IsInterfaceSound(name)) made = Interface(c, name);
    if (made.level == 0) made = Ambience(c, name);
    if (made.level == 0)
        for (const AnimalVoice& v : kAnimals)
            if (StartsWith(name, v.kind)) {
                AnimalClip(c, v, name.substr(std::string(v.kind).size()));
                made = {0.85f};
            }
    if (made.level == 0) {
        // A name no recipe knows still makes a soft knock, so it is heard
        // that something happened.
        AddStep(c, 0, 1);
        made = {0.3f};
    }
    size_t n = static_cast<size_t>(std::max(length, 0.0f) * static_cast<float>(sampleRate));
    size_t overlap = std::min(c.s.size() - std::min(n, c.s.size()), n);
    if (loop)
        for (size_t i = 0; i < overlap; ++i) {
            float w = static_cast<float>(i) / static_cast<float>(overlap);
            c.s[i] = c.s[i] * w + c.s[n + i] * (1 - w);
        }
    c.s.resize(n);
    c.Normalize(made.level);
    return c.s;
}

}  // namespace engine
