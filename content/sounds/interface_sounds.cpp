/*
 * Each clip is synthesised from oscillators and filtered noise, either in a single render or as
 * layers mixed into a silent buffer at sample offsets with their own gains. The result then goes
 * through finished() with a peak level and, for some clips, fade times. Layer gains therefore set
 * the balance inside a clip, while the peak is given separately. Noise seeds are fixed, so a clip
 * comes out the same on each call.
 */
#include "content/sounds/interface_sounds.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "content/sounds/sound_helpers.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/mastering.h"
#include "engine/audio/synth/mix.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/pitch.h"
#include "engine/audio/synth/render.h"

namespace content {
namespace {

using engine::kClipSampleRateHz;
using sound::at;
using sound::attack;
using sound::endingSoftly;
using sound::finished;
using sound::kRate;

// A short sine ping at `hz` with its second partial, decaying with `halfLifeSeconds`.
std::vector<float> ping(float hz, float halfLifeSeconds, float seconds) {
  engine::Oscillator fundamental({.frequencyHz = hz}, kRate);
  engine::Oscillator overtone({.frequencyHz = hz * 2.01f}, kRate);
  return endingSoftly(engine::renderSeconds(seconds, kClipSampleRateHz, [&](float t) {
    const float level = attack(t, 0.002f) * engine::decayLevel(t, halfLifeSeconds);
    // The overtone is multiplied by both decays, so it dies three times as fast as the
    // fundamental: with a half-life of 0.03 s, it halves every 0.01 s.
    return level * (fundamental.next() + 0.3f * overtone.next() * engine::decayLevel(t, halfLifeSeconds * 0.5f));
  }));
}

}  // namespace

engine::SoundClip buttonClick() {
  engine::Oscillator body({.frequencyHz = 1500}, kRate);
  engine::Oscillator knock({.frequencyHz = 3450}, kRate);
  engine::Filter air({.mode = engine::FilterMode::BandPass, .cutoffHz = 4200, .resonance = 1.2f}, kRate);
  engine::Noise noise(11);
  auto samples = engine::renderSeconds(0.09, kClipSampleRateHz, [&](float t) {
    const float hz = engine::glideHz(1500, 900, t, 0.03f);
    body.setFrequencyHz(hz);
    // The knock follows the falling body at a fixed ratio, from 3450 Hz down to 2070 Hz, so the
    // two are heard as one struck object.
    knock.setFrequencyHz(hz * 2.3f);
    const float tone =
        body.next() * engine::decayLevel(t, 0.012f) + 0.3f * knock.next() * engine::decayLevel(t, 0.005f);
    // A half-life of 2 ms leaves the noise only at the moment of contact.
    const float tick = air.process(noise.white()) * engine::decayLevel(t, 0.002f);
    return attack(t, 0.0015f) * (tone + 0.5f * tick);
  });
  return finished(std::move(samples), {.peak = 0.7f, .fadeInSeconds = 0.0005f, .fadeOutSeconds = 0.01f});
}

engine::SoundClip refusalBuzz() {
  constexpr float kPulseSeconds = 0.13f;
  constexpr float kSecondAt = 0.17f;
  // The second buzz starts 0.04 s after the first has ended, and the buffer runs 0.02 s past its
  // end: 0.17 + 0.13 + 0.02 = 0.32 s.
  std::vector<float> samples(engine::sampleCount(kSecondAt + kPulseSeconds + 0.02, kClipSampleRateHz), 0.0f);
  // Each call builds its own oscillators and filter, so the second buzz starts fresh instead of
  // carrying on from the first one's phase.
  const auto pulse = [](float hz) {
    engine::Oscillator square({.waveform = engine::Waveform::Square, .frequencyHz = hz}, kRate);
    engine::Oscillator saw({.waveform = engine::Waveform::Saw, .frequencyHz = hz * 1.012f}, kRate);
    engine::Filter tone({.cutoffHz = 750, .resonance = 1.2f}, kRate);
    // Hold and release add up to the pulse length, 0.10 + 0.03 = 0.13 s, so the envelope reaches
    // silence just as the render stops. Changing the release means changing the 0.03 taken off the
    // hold as well.
    const engine::Adsr shape(
        {.attackSeconds = 0.008f, .decaySeconds = 0.05f, .sustainLevel = 0.7f, .releaseSeconds = 0.03f},
        kPulseSeconds - 0.03f);
    return engine::renderSeconds(kPulseSeconds, kClipSampleRateHz, [&](float t) {
      return shape.at(t) * tone.process(0.6f * square.next() + 0.5f * saw.next());
    });
  };
  engine::mixInto(samples, pulse(110), 0);
  // 98 Hz is a whole tone below 110 Hz.
  engine::mixInto(samples, pulse(98), engine::sampleCount(kSecondAt, kClipSampleRateHz));
  return finished(std::move(samples), {.peak = 0.6f});
}

engine::SoundClip skinSwitch() {
  std::vector<float> samples(engine::sampleCount(0.3, kClipSampleRateHz), 0.0f);
  engine::Noise noise(23);
  engine::Filter band({.mode = engine::FilterMode::BandPass, .cutoffHz = 800, .resonance = 1.5f}, kRate);
  const auto swish = engine::renderSeconds(0.18, kClipSampleRateHz, [&](float t) {
    band.setCutoffHz(engine::glideHz(800, 4500, t, 0.18f));
    // Squared, this half sine leaves zero gently, peaks at 0.09 s and is back at zero at 0.18 s,
    // so the swish needs no separate fade. The 0.18 must match the render length.
    const float shape = std::sin(std::numbers::pi_v<float> * t / 0.18f);
    return shape * shape * band.process(noise.white());
  });
  engine::mixInto(samples, swish, 0, 0.6f);
  // Notes 88 and 95 are a fifth apart, E6 and then B6. The first ping ends at 0.19 s and the
  // second at 0.26 s, both inside the 0.3 s buffer.
  engine::mixInto(samples, ping(engine::midiNoteHz(88), 0.03f, 0.15f), engine::sampleCount(0.04, kClipSampleRateHz),
                  0.45f);
  engine::mixInto(samples, ping(engine::midiNoteHz(95), 0.035f, 0.16f), engine::sampleCount(0.1, kClipSampleRateHz),
                  0.45f);
  return finished(std::move(samples), {.peak = 0.7f});
}

engine::SoundClip unlockSparkle() {
  constexpr double kSeconds = 1.4;
  std::vector<float> samples(engine::sampleCount(kSeconds, kClipSampleRateHz), 0.0f);

  engine::Oscillator boomTone({.frequencyHz = 110}, kRate);
  engine::Filter thud({.cutoffHz = 300}, kRate);
  engine::Noise thudNoise(5);
  const auto boom = endingSoftly(engine::renderSeconds(0.7, kClipSampleRateHz, [&](float t) {
    // The pitch sinks from 110 to 42 Hz in 0.3 s while the level halves every 0.15 s, so the
    // lowest part is also the quietest.
    boomTone.setFrequencyHz(engine::glideHz(110, 42, t, 0.3f));
    const float body = boomTone.next() * engine::decayLevel(t, 0.15f);
    const float knock = thud.process(thudNoise.white()) * engine::decayLevel(t, 0.05f);
    return attack(t, 0.003f) * (body + 0.8f * knock);
  }));
  engine::mixInto(samples, boom, 0, 0.8f);

  // Sparkles: pings on a major pentatonic two octaves up, thicker at first and thinning out.
  constexpr float kPentatonic[] = {0, 2, 4, 7, 9};
  // All the sparkles draw from this one sequence, so adding, removing or reordering a draw in the
  // loop changes the sparkles that follow.
  engine::Noise chance(77);
  for (int i = 0; i < 28; ++i) {
    // The power crowds the starts towards the beginning: a draw of 0.25 gives 0.125, hence 0.13 s.
    // The latest start is 0.92 s, and with 0.45 s of ping it still ends within the 1.4 s clip.
    const float when = 0.02f + 0.9f * std::pow(chance.uniform(), 1.5f);
    const int step = static_cast<int>(chance.uniform() * 10);
    // The remainder picks the scale degree and the integer division the octave. Step 7 gives
    // degree 4 and one octave, so 96 + 4 + 12 = 112, which the 12 taken off below brings to 100,
    // or E7.
    const float note = 96 + kPentatonic[step % 5] + 12 * static_cast<float>(step / 5);
    // Later sparkles are softer: the factor falls from 0.98 to 0.08 over the range of starts.
    const float gain = (1 - when) * chance.between(0.25f, 0.5f);
    const float halfLife = chance.between(0.05f, 0.11f);
    engine::mixInto(samples, ping(engine::midiNoteHz(note - 12), halfLife, 0.45f),
                    engine::sampleCount(when, kClipSampleRateHz), gain);
  }

  // High-passed noise puts a faint hiss above the boom and sparkles, halving every 0.18 s.
  engine::Noise airNoise(91);
  engine::Filter air({.mode = engine::FilterMode::HighPass, .cutoffHz = 6000}, kRate);
  const auto shimmer = endingSoftly(engine::renderSeconds(kSeconds, kClipSampleRateHz, [&](float t) {
    return attack(t, 0.01f) * air.process(airNoise.white()) * engine::decayLevel(t, 0.18f);
  }));
  engine::mixInto(samples, shimmer, 0, 0.12f);
  return finished(std::move(samples), {.peak = 0.8f, .fadeOutSeconds = 0.05f});
}

}  // namespace content
