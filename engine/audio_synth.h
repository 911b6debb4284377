#pragma once
// The game's sounds, made from short recipes instead of recordings: noise
// through simple filters, oscillators and envelopes. A clip is chosen by its
// name (the world data's clip names: "bearRoar", "wolfDeath", "rainLoop"...)
// and made exactly as long as the data says, so what is heard ends when the
// game thinks it ends. The same name always gives the same samples: the noise
// has its own generator seeded by the name, never the game's random source,
// so making sounds cannot change a play.

#include <string>
#include <vector>

namespace engine {

// Mono samples from -1 to 1. The rate keeps a clip small while the highest
// recipe (crickets, about 4.5 kHz) stays well under its Nyquist limit.
constexpr int kSynthSampleRate = 22050;

std::vector<float> SynthesizeClip(const std::string& name, float length, int sampleRate = kSynthSampleRate);

// Clicks, chimes and fanfares of the interface: heard at the listener at full
// level wherever the game plays them (it plays them at the world origin).
bool IsInterfaceSound(const std::string& name);

}  // namespace engine
