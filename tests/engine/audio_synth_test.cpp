/*
 * Checks the clips synthesized from a name and a length: their sample count, loudness,
 * repeatability and rough pitch. The first test runs over a table of names, and the second
 * compares a deep clip with a high one through the low-pass filter in DeepShare.
 */
#include "engine/audio_synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::SynthesizeClip;

// The share of a sound's level that a 400 Hz low-pass lets through: near 1
// for a deep sound, near 0 for a high one.
float DeepShare(const std::vector<float>& s) {
    double all = 0, deep = 0;
    // A one-pole filter: y moves towards each sample by the share a, about 0.108 here. The cutoff
    // holds for samples at 22050 per second.
    float y = 0, a = 1 - std::exp(-6.2832f * 400 / 22050);
    for (float v : s) {
        y += a * (v - y);
        all += v * v;
        deep += y * y;
    }
    // The sample count cancels out, so the root of the two sums' ratio is the ratio of the RMS
    // levels.
    return static_cast<float>(std::sqrt(deep / all));
}

TEST(AudioSynth, EveryClipIsAsLongAsTheDataSaysAudibleAndUnclipped) {
    // The world's clips of each recipe, and a name no recipe knows.
    const std::pair<const char*, float> clips[] = {
        {"bearRoar", 2.2f},   {"bearRoarFamily", 2.8f}, {"bearBite1", 0.35f}, {"bearSwipe", 0.4f},
        {"bearWalk", 0.6f},   {"bearChew", 0.8f},       {"bearDrink", 1.0f},  {"bearDeath", 2.5f},
        {"waterSplash", 0.9f}, {"wolfAngry", 1.2f},     {"deerDeath", 1.5f},  {"spiderAttack", 0.6f},
        {"duckCall", 2.0f},   {"salmonDeath", 1.5f},    {"uiClick", 0.15f},   {"levelUp", 1.8f},
        {"breed", 2.0f},      {"rainLoop", 12.0f},      {"riverWater", 8.0f}, {"birdsDay", 10.0f},
        {"cricketsNight", 6.0f}, {"somethingNew", 0.5f}};
    for (auto [name, length] : clips) {
        SCOPED_TRACE(name);
        std::vector<float> s = SynthesizeClip(name, length, 22050);
        // The count is cut, not rounded: 0.15 seconds give 3307.5, so 3307 samples.
        ASSERT_EQ(s.size(), static_cast<size_t>(length * 22050));
        float peak = 0;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
        // Compared sample by sample, so any noise in a recipe has to repeat exactly between calls.
        EXPECT_EQ(s, SynthesizeClip(name, length, 22050)) << "the same name makes the same sound";
    }
    EXPECT_TRUE(SynthesizeClip("bearRoar", 0).empty());
}

TEST(AudioSynth, ARoarIsDeepAndCricketsAreHigh) {
    EXPECT_GT(DeepShare(SynthesizeClip("bearRoar", 2.2f)), 0.5f);
    EXPECT_LT(DeepShare(SynthesizeClip("cricketsNight", 4.0f)), 0.1f);
}

}  // namespace
