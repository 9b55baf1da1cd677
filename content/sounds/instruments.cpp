/*
 * Each function here sets up an envelope and its oscillators, noise and filters as locals, then
 * hands note() a lambda that yields one raw sample at a time. note() multiplies that by the
 * envelope and sets the length. The sources keep their phase and filter history between samples,
 * so a lambda must advance each of them once per sample. As they are built anew in each call, no
 * state passes from one note to the next.
 */
#include "content/sounds/instruments.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_clip.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/pitch.h"
#include "engine/audio/synth/render.h"

namespace content {
namespace {

using engine::kClipSampleRateHz;
constexpr float kRate = static_cast<float>(kClipSampleRateHz);

// Renders `shape`'s whole length, ending on an exact zero.
template <class SampleAt>
std::vector<float> note(const engine::Adsr& shape, SampleAt&& sampleAt) {
  // The envelope alone decides how long the note is, so a longer hold or release lengthens the
  // buffer too.
  std::vector<float> samples = engine::renderSeconds(shape.lengthSeconds(), kClipSampleRateHz,
                                                     [&](float t) { return shape.at(t) * sampleAt(t); });
  // A zero-length render has no last sample, and back() on an empty vector is undefined.
  if (!samples.empty()) samples.back() = 0;
  return samples;
}

}  // namespace

std::vector<float> leadPluck(float hz, float holdSeconds) {
  const engine::Adsr shape(
      {.attackSeconds = 0.004f, .decaySeconds = 0.15f, .sustainLevel = 0.55f, .releaseSeconds = 0.09f}, holdSeconds);
  engine::Oscillator square({.waveform = engine::Waveform::Square, .frequencyHz = hz, .pulseWidth = 0.5f}, kRate);
  engine::Oscillator sub({.waveform = engine::Waveform::Triangle, .frequencyHz = hz / 2}, kRate);
  engine::Oscillator vibrato({.frequencyHz = 5.5f}, kRate);
  engine::Filter tone({.cutoffHz = 4000, .resonance = 0.9f}, kRate);
  return note(shape, [&](float t) {
    // Vibrato waits 0.18 s and then deepens over 0.2 s, so short notes stay steady: at 0.28 s the
    // depth is 0.09 semitones, from 0.38 s on it is 0.18.
    const float depth = 0.18f * std::clamp((t - 0.18f) / 0.2f, 0.0f, 1.0f);
    // Dividing by 12 turns semitones into octaves, and exp2 turns octaves into a frequency ratio,
    // so the bend is equally wide at every pitch.
    const float bent = hz * std::exp2(depth * vibrato.next() / 12);
    square.setFrequencyHz(bent);
    sub.setFrequencyHz(bent / 2);
    // The cutoff falls from 4000 Hz towards 1400 Hz, halving the distance every 0.06 s: 2700 Hz at
    // 0.06 s, 2050 Hz at 0.12 s.
    tone.setCutoffHz(1400 + 2600 * engine::decayLevel(t, 0.06f));
    // The sub-octave bypasses the filter, so the low end keeps its weight as the lead darkens.
    return tone.process(0.55f * square.next()) + 0.35f * sub.next();
  });
}

std::vector<float> stabPluck(float hz, float holdSeconds) {
  const engine::Adsr shape(
      {.attackSeconds = 0.003f, .decaySeconds = 0.08f, .sustainLevel = 0.25f, .releaseSeconds = 0.05f}, holdSeconds);
  engine::Oscillator square({.waveform = engine::Waveform::Square, .frequencyHz = hz, .pulseWidth = 0.3f}, kRate);
  // Tuned 0.4% sharp, the saw drifts against the square and thickens the tone; at 250 Hz they beat
  // once a second.
  engine::Oscillator saw({.waveform = engine::Waveform::Saw, .frequencyHz = hz * 1.004f}, kRate);
  engine::Filter tone({.cutoffHz = 2200, .resonance = 0.8f}, kRate);
  return note(shape,
              [&](float) { return tone.process(0.5f * (square.next() - square.cycleMean()) + 0.4f * saw.next()); });
}

std::vector<float> bassPluck(float hz, float holdSeconds) {
  const engine::Adsr shape(
      {.attackSeconds = 0.005f, .decaySeconds = 0.1f, .sustainLevel = 0.5f, .releaseSeconds = 0.04f}, holdSeconds);
  engine::Oscillator triangle({.waveform = engine::Waveform::Triangle, .frequencyHz = hz}, kRate);
  engine::Oscillator saw({.waveform = engine::Waveform::Saw, .frequencyHz = hz}, kRate);
  engine::Filter tone({.cutoffHz = 600, .resonance = 1.1f}, kRate);
  return note(shape, [&](float t) {
    // This runs before the first process(), so the 600 Hz given to the constructor is never heard.
    // The cutoff starts at 1700 Hz and is down to 1100 Hz after 0.04 s.
    tone.setCutoffHz(500 + 1200 * engine::decayLevel(t, 0.04f));
    // Only the saw is filtered: it supplies the pluck's bite, while the triangle carries the
    // steady fundamental.
    return triangle.next() + 0.5f * tone.process(saw.next());
  });
}

std::vector<float> musicBox(float hz, float holdSeconds) {
  // With no decay and full sustain, the envelope only shapes the start and the release. The dying
  // away comes from the decay levels below, one for each partial.
  const engine::Adsr shape(
      {.attackSeconds = 0.002f, .decaySeconds = 0.0f, .sustainLevel = 1.0f, .releaseSeconds = 0.12f}, holdSeconds);
  engine::Oscillator tine({.frequencyHz = hz}, kRate);
  // A ratio of 4.2 lies off the harmonic series, and with its 0.04 s half-life this partial is
  // heard mainly as the strike.
  engine::Oscillator glass({.frequencyHz = hz * 4.2f}, kRate);
  engine::Oscillator octave({.frequencyHz = hz * 2}, kRate);
  return note(shape, [&](float t) {
    return engine::decayLevel(t, 0.35f) * tine.next() + 0.25f * engine::decayLevel(t, 0.04f) * glass.next() +
           0.15f * engine::decayLevel(t, 0.15f) * octave.next();
  });
}

std::vector<float> marimba(float hz, float holdSeconds) {
  const engine::Adsr shape(
      {.attackSeconds = 0.002f, .decaySeconds = 0.0f, .sustainLevel = 1.0f, .releaseSeconds = 0.06f}, holdSeconds);
  engine::Oscillator bar({.frequencyHz = hz}, kRate);
  engine::Oscillator overtone({.frequencyHz = hz * 3.93f}, kRate);
  return note(shape, [&](float t) {
    // The bar halves every 0.09 s, so by 0.36 s it is at a sixteenth however long the note is
    // held.
    return engine::decayLevel(t, 0.09f) * bar.next() + 0.2f * engine::decayLevel(t, 0.02f) * overtone.next();
  });
}

std::vector<float> softPad(float hz, float holdSeconds) {
  const engine::Adsr shape(
      {.attackSeconds = 0.3f, .decaySeconds = 0.4f, .sustainLevel = 0.75f, .releaseSeconds = 0.35f}, holdSeconds);
  // The two voices lie 0.3% below and above `hz`, so the pair stays centred on the pitch and beats
  // slowly, about 1.2 times a second at 200 Hz. The phase offset keeps them from starting in step.
  engine::Oscillator a({.waveform = engine::Waveform::Triangle, .frequencyHz = hz * 0.997f}, kRate);
  engine::Oscillator b({.waveform = engine::Waveform::Triangle, .frequencyHz = hz * 1.003f, .phaseCycles = 0.3f},
                       kRate);
  return note(shape, [&](float) { return 0.5f * (a.next() + b.next()); });
}

std::vector<float> kickDrum() {
  engine::Oscillator body({.frequencyHz = 160}, kRate);
  // The fixed seed makes each kick the same.
  engine::Noise click(101);
  engine::Filter clickTone({.cutoffHz = 3000}, kRate);
  const engine::Adsr shape(
      {.attackSeconds = 0.001f, .decaySeconds = 0.0f, .sustainLevel = 1.0f, .releaseSeconds = 0.05f}, 0.22f);
  return note(shape, [&](float t) {
    // The fast fall from 160 to 60 Hz over the first 0.08 s gives the thump; a constant pitch
    // would sound like a plain low tone.
    body.setFrequencyHz(engine::glideHz(160, 60, t, 0.08f));
    return engine::decayLevel(t, 0.06f) * body.next() +
           0.3f * engine::decayLevel(t, 0.003f) * clickTone.process(click.white());
  });
}

std::vector<float> snareDrum(std::uint32_t seed) {
  // The noise follows from the seed, so callers get varied hits by passing different seeds and a
  // repeat by passing the same one.
  engine::Noise noise(seed);
  engine::Filter band({.mode = engine::FilterMode::BandPass, .cutoffHz = 1800, .resonance = 0.8f}, kRate);
  engine::Oscillator body({.frequencyHz = 200}, kRate);
  const engine::Adsr shape(
      {.attackSeconds = 0.001f, .decaySeconds = 0.0f, .sustainLevel = 1.0f, .releaseSeconds = 0.04f}, 0.15f);
  return note(shape, [&](float t) {
    return engine::decayLevel(t, 0.04f) * band.process(noise.white()) +
           0.4f * engine::decayLevel(t, 0.02f) * body.next();
  });
}

std::vector<float> hiHat(std::uint32_t seed) {
  engine::Noise noise(seed);
  engine::Filter high({.mode = engine::FilterMode::HighPass, .cutoffHz = 7000, .resonance = 0.9f}, kRate);
  const engine::Adsr shape(
      {.attackSeconds = 0.0005f, .decaySeconds = 0.0f, .sustainLevel = 1.0f, .releaseSeconds = 0.02f}, 0.04f);
  return note(shape, [&](float t) { return engine::decayLevel(t, 0.012f) * high.process(noise.white()); });
}

std::vector<float> shaker(std::uint32_t seed) {
  engine::Noise noise(seed);
  engine::Filter band({.mode = engine::FilterMode::BandPass, .cutoffHz = 6000, .resonance = 0.7f}, kRate);
  const engine::Adsr shape(
      {.attackSeconds = 0.015f, .decaySeconds = 0.0f, .sustainLevel = 1.0f, .releaseSeconds = 0.05f}, 0.02f);
  // No decay level here: the envelope alone shapes the grain, with a 15 ms rise, a hold up to 20
  // ms and a 50 ms release.
  return note(shape, [&](float) { return band.process(noise.white()); });
}

}  // namespace content
