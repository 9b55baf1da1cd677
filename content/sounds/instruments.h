#pragma once
// The instruments of the tunes. Each renders one note from its start to the end of its release
// (the last sample is silent), at the clips' sample rate.

#include <cstdint>
#include <vector>

namespace content {

/// A bright square-wave lead whose filter closes after the attack, with a late vibrato.
std::vector<float> leadPluck(float hz, float holdSeconds);
/// A short off-beat chord-stab voice (one note of the chord).
std::vector<float> stabPluck(float hz, float holdSeconds);
/// A round plucked bass.
std::vector<float> bassPluck(float hz, float holdSeconds);
/// A music-box tine: a glassy tone that dies away on its own.
std::vector<float> musicBox(float hz, float holdSeconds);
/// A soft wooden mallet tone.
std::vector<float> marimba(float hz, float holdSeconds);
/// A warm pad voice, slow to rise and to fall.
std::vector<float> softPad(float hz, float holdSeconds);

/// Drum hits, each a complete short sound.
std::vector<float> kickDrum();
std::vector<float> snareDrum(std::uint32_t seed);
std::vector<float> hiHat(std::uint32_t seed);
/// A soft shaker grain.
std::vector<float> shaker(std::uint32_t seed);

}  // namespace content
