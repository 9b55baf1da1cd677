/*
 * The helpers at the top each render one building block, a cough, a knock, a bell note or a brassy
 * note, and the public functions arrange these and further layers in time. Most clips start as a
 * silent buffer sized for their last layer, and mixInto() adds each layer at an offset that at()
 * works out from seconds. Every clip ends in finished(), which takes the peak level. The helpers
 * build new oscillators and filters in each call, so notes do not affect one another.
 */
#include "content/sounds/play_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// One cough: a breathy burst through two vowel formants over a short voiced growl.
std::vector<float> oneCough(std::uint32_t seed) {
  engine::Noise noise(seed);
  engine::Filter low({.mode = engine::FilterMode::BandPass, .cutoffHz = 620, .resonance = 3}, kRate);
  engine::Filter high({.mode = engine::FilterMode::BandPass, .cutoffHz = 1450, .resonance = 4}, kRate);
  engine::Filter soften({.cutoffHz = 2500}, kRate);
  engine::Oscillator voice({.waveform = engine::Waveform::Saw, .frequencyHz = 150}, kRate);
  engine::Filter voiceTone({.cutoffHz = 1100}, kRate);
  return endingSoftly(engine::renderSeconds(0.24, kClipSampleRateHz, [&](float t) {
    voice.setFrequencyHz(engine::glideHz(150, 115, t, 0.2f));
    // One softened noise sample feeds both formant filters, so they colour the same breath.
    // Drawing noise twice would give two unrelated hisses.
    const float breath = soften.process(noise.white());
    const float formants = low.process(breath) + 0.7f * high.process(breath);
    const float growl = voiceTone.process(voice.next());
    // The burst stays at full level until 0.02 s and then halves every 0.045 s, so it is at half
    // by 0.065 s. Taking 0.02 off the time makes the two pieces meet at 1 without a jump.
    const float level = attack(t, 0.004f) * (t < 0.02f ? 1.0f : engine::decayLevel(t - 0.02f, 0.045f));
    return level * (1.6f * formants + 0.35f * growl);
  }));
}

// A wood-block knock: two inharmonic sines and a click of noise.
std::vector<float> knock(float hz, float halfLifeSeconds, std::uint32_t seed) {
  engine::Oscillator low({.frequencyHz = hz}, kRate);
  // The ratio 1.59 is far from a whole number, so the ear hears struck wood and not a pitched note
  // with its harmonic.
  engine::Oscillator high({.frequencyHz = hz * 1.59f}, kRate);
  engine::Filter click({.mode = engine::FilterMode::BandPass, .cutoffHz = 5000, .resonance = 1}, kRate);
  engine::Noise noise(seed);
  return endingSoftly(engine::renderSeconds(0.12, kClipSampleRateHz, [&](float t) {
    const float tone = low.next() * engine::decayLevel(t, halfLifeSeconds) +
                       0.5f * high.next() * engine::decayLevel(t, halfLifeSeconds * 0.6f);
    // The noise halves every 3 ms, so it marks the strike and is gone well before the tone.
    return attack(t, 0.001f) * (tone + 0.6f * click.process(noise.white()) * engine::decayLevel(t, 0.003f));
  }));
}

// A bell-like note: three partials, the higher ones dying sooner.
std::vector<float> chime(float hz, float seconds) {
  engine::Oscillator p1({.frequencyHz = hz}, kRate);
  engine::Oscillator p2({.frequencyHz = hz * 2}, kRate);
  engine::Oscillator p3({.frequencyHz = hz * 3.01f}, kRate);
  return endingSoftly(engine::renderSeconds(seconds, kClipSampleRateHz, [&](float t) {
    // `seconds` only sets where the note is cut; the decay rates are fixed. At 0.22 s the
    // fundamental is at 0.5, the second partial at 0.35 * 0.25, about 0.09, and the third below
    // 0.01.
    return attack(t, 0.002f) *
           (p1.next() * engine::decayLevel(t, 0.22f) + 0.35f * p2.next() * engine::decayLevel(t, 0.11f) +
            0.12f * p3.next() * engine::decayLevel(t, 0.05f));
  }));
}

// A brassy note whose filter opens and closes ("wah"), fading as it is held, with vibrato growing
// on long notes.
std::vector<float> wah(float hz, float holdSeconds) {
  const engine::Adsr shape(
      {.attackSeconds = 0.02f, .decaySeconds = 0.1f, .sustainLevel = 0.8f, .releaseSeconds = 0.08f}, holdSeconds);
  engine::Oscillator saw({.waveform = engine::Waveform::Saw, .frequencyHz = hz}, kRate);
  engine::Oscillator square({.waveform = engine::Waveform::Square, .frequencyHz = hz, .pulseWidth = 0.35f}, kRate);
  engine::Oscillator wobble({.frequencyHz = 5.5f}, kRate);
  engine::Filter tone({.cutoffHz = 400, .resonance = 2}, kRate);
  return engine::renderSeconds(shape.lengthSeconds(), kClipSampleRateHz, [&](float t) {
    // The depth grows from nothing at 0.2 s to 0.35 semitones at 0.5 s. A note held 0.18 s, over
    // by 0.26 s, gets at most 0.07, while one held 0.55 s reaches the full wobble.
    const float vibratoSemitones = 0.35f * std::min(1.0f, std::max(0.0f, t - 0.2f) / 0.3f) * wobble.next();
    const float bent = hz * std::exp2(vibratoSemitones / 12);
    saw.setFrequencyHz(bent);
    square.setFrequencyHz(bent);
    // The half sine opens the filter from 450 Hz to 1750 Hz at 0.125 s and closes it again by 0.25
    // s. Without the cap at 1 the sine would go negative on longer notes and drag the cutoff below
    // zero.
    const float open = std::sin(std::numbers::pi_v<float> * std::min(t / 0.25f, 1.0f));
    tone.setCutoffHz(450 + 1300 * open);
    return shape.at(t) * engine::decayLevel(t, 0.5f) *
           tone.process(0.5f * saw.next() + 0.4f * (square.next() - square.cycleMean()));
  });
}

}  // namespace

engine::SoundClip launchWhoosh() {
  constexpr double kSeconds = 0.55;
  engine::Noise noise(3);
  engine::Filter band({.mode = engine::FilterMode::BandPass, .cutoffHz = 350, .resonance = 1.5f}, kRate);
  engine::Oscillator spring({.frequencyHz = 180}, kRate);
  engine::Oscillator springOvertone({.frequencyHz = 360}, kRate);
  engine::Oscillator boing({.frequencyHz = 22}, kRate);
  auto samples = engine::renderSeconds(kSeconds, kClipSampleRateHz, [&](float t) {
    band.setCutoffHz(engine::glideHz(350, 3200, t, 0.45f));
    // The swell peaks at 0.25 s and is back at zero by 0.5 s; the cap holds it there for the last
    // 0.05 s instead of letting the sine run on.
    const float swell = std::sin(std::numbers::pi_v<float> * std::min(t / 0.5f, 1.0f));
    const float whoosh = swell * swell * band.process(noise.white());
    // The pitch climbs from 180 to 520 Hz while a 22 Hz wobble of up to 12% shakes it like a
    // released spring. The wobble halves every 0.08 s, so the end of the climb is nearly smooth.
    const float hz = engine::glideHz(180, 520, t, 0.35f) * (1 + 0.12f * boing.next() * engine::decayLevel(t, 0.08f));
    spring.setFrequencyHz(hz);
    // The overtone is retuned along with the fundamental, so it stays exactly an octave above
    // through the bend.
    springOvertone.setFrequencyHz(hz * 2);
    const float twang =
        attack(t, 0.003f) * engine::decayLevel(t, 0.12f) * (spring.next() + 0.25f * springOvertone.next());
    return 0.9f * whoosh + 0.5f * twang;
  });
  // At 0.55 s the twang's decay is still at about 4%, and the fade-out brings that down to avoid a
  // click at the end.
  return finished(std::move(samples), {.peak = 0.75f, .fadeOutSeconds = 0.03f});
}

engine::SoundClip infectionPop() {
  // The pop starts at 0 s, the squelch runs from 0.01 to 0.28 s and the bubble from 0.13 to 0.18
  // s, so the buffer outlasts them all.
  std::vector<float> samples(at(0.36), 0.0f);

  engine::Oscillator popTone({.frequencyHz = 700}, kRate);
  const auto pop = endingSoftly(engine::renderSeconds(0.12, kClipSampleRateHz, [&](float t) {
    // Dropping from 700 to 140 Hz in 50 ms makes this a pop and not a beep.
    popTone.setFrequencyHz(engine::glideHz(700, 140, t, 0.05f));
    return attack(t, 0.001f) * engine::decayLevel(t, 0.025f) * popTone.next();
  }));
  engine::mixInto(samples, pop, 0, 0.9f);

  engine::Oscillator buzz({.waveform = engine::Waveform::Saw, .frequencyHz = 90}, kRate);
  engine::Oscillator wobble({.frequencyHz = 30}, kRate);
  engine::Noise noise(17);
  engine::Filter squelchFilter({.cutoffHz = 2600, .resonance = 6}, kRate);
  const engine::Adsr squelchShape(
      {.attackSeconds = 0.005f, .decaySeconds = 0.05f, .sustainLevel = 0.6f, .releaseSeconds = 0.15f}, 0.12f);
  const auto squelch = engine::renderSeconds(squelchShape.lengthSeconds(), kClipSampleRateHz, [&](float t) {
    // The cutoff sweeps down while a 30 Hz wobble moves it up to 30% either way, starting near
    // 2600 Hz. With resonance 6 the filter emphasises the moving cutoff, and that gives the wet
    // sound.
    squelchFilter.setCutoffHz(engine::glideHz(2600, 250, t, 0.18f) * (1 + 0.3f * wobble.next()));
    return squelchShape.at(t) * squelchFilter.process(buzz.next() + 0.3f * noise.white());
  });
  engine::mixInto(samples, squelch, at(0.01), 0.5f);

  engine::Oscillator bubbleTone({.frequencyHz = 400}, kRate);
  const auto bubble = engine::renderSeconds(0.05, kClipSampleRateHz, [&](float t) {
    bubbleTone.setFrequencyHz(engine::glideHz(400, 900, t, 0.04f));
    // The half sine spans exactly the 0.05 s render, so the bubble starts and ends at zero without
    // a fade.
    const float shape = std::sin(std::numbers::pi_v<float> * t / 0.05f);
    return shape * bubbleTone.next();
  });
  engine::mixInto(samples, bubble, at(0.13), 0.45f);
  return finished(std::move(samples), {.peak = 0.8f});
}

engine::SoundClip cough() {
  std::vector<float> samples(at(0.6), 0.0f);
  engine::mixInto(samples, oneCough(41), 0);
  // Another seed and a lower gain make the second cough differ from the first. It ends at 0.54 s,
  // inside the 0.6 s buffer.
  engine::mixInto(samples, oneCough(42), at(0.3), 0.7f);
  return finished(std::move(samples), {.peak = 0.7f});
}

engine::SoundClip tickTock() {
  constexpr double kBeatSeconds = 0.35;
  // The fourth beat starts at 3 * 0.35 = 1.05 s and its knock lasts 0.12 s, so 0.15 s after that
  // start is enough room. More beats need a longer buffer.
  std::vector<float> samples(at(3 * kBeatSeconds + 0.15), 0.0f);
  // Each knock is rendered once and mixed in twice, so the two ticks are identical, as are the two
  // tocks.
  const auto tick = knock(2200, 0.012f, 61);
  const auto tock = knock(1500, 0.016f, 62);
  for (int beat = 0; beat < 4; ++beat) {
    engine::mixInto(samples, beat % 2 == 0 ? tick : tock, at(beat * kBeatSeconds), beat % 2 == 0 ? 1.0f : 0.9f);
  }
  return finished(std::move(samples), {.peak = 0.6f});
}

engine::SoundClip threeStars() {
  constexpr float kNotes[] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
  constexpr double kStepSeconds = 0.08;
  std::vector<float> samples(at(1.3), 0.0f);
  for (int i = 0; i < 5; ++i) {
    const double start = i * kStepSeconds;
    const float gain = i == 4 ? 0.5f : 1.0f;
    // The notes start 0.08 s apart but ring far longer, so they pile up into a C major chord; the
    // top one is mixed at half level.
    engine::mixInto(samples, chime(engine::midiNoteHz(kNotes[i]), 1.0f), at(start), gain);
  }
  engine::Oscillator sparkle({.frequencyHz = engine::midiNoteHz(108)}, kRate);
  engine::Oscillator flutter({.frequencyHz = 14}, kRate);
  const auto shimmer = endingSoftly(engine::renderSeconds(0.8, kClipSampleRateHz, [&](float t) {
    // The flutter swings the level between 0.2 and 1.0, 14 times a second. It stays above zero, so
    // the tone twinkles without flipping its sign.
    return attack(t, 0.05f) * engine::decayLevel(t, 0.2f) * (0.6f + 0.4f * flutter.next()) * sparkle.next();
  }));
  // The shimmer enters with the fifth note, at 0.32 s; its C8 lies above the whole run.
  engine::mixInto(samples, shimmer, at(4 * kStepSeconds), 0.12f);
  return finished(std::move(samples), {.peak = 0.75f, .fadeOutSeconds = 0.08f});
}

engine::SoundClip levelLost() {
  struct Step {
    float note;
    double start;
    float hold;
  };
  // The notes fall a semitone at a time and the last is held. Each short one lasts 0.18 s plus
  // wah()'s 0.08 s release, 0.26 s in all, so it overlaps the next start by 0.01 s and leaves no
  // gap.
  constexpr Step kSteps[] = {{67, 0.0, 0.18f}, {66, 0.25, 0.18f}, {65, 0.5, 0.18f}, {64, 0.75, 0.55f}};  // G4 F#4 F4 E4
  // The length is the last step's start and hold, wah()'s release and 0.05 s of silence, 1.43 s in
  // all. A change to the last step or to that release must be repeated here.
  std::vector<float> samples(at(0.75 + 0.55 + 0.08 + 0.05), 0.0f);
  for (const Step& step : kSteps)
    engine::mixInto(samples, wah(engine::midiNoteHz(step.note), step.hold), at(step.start));
  return finished(std::move(samples), {.peak = 0.7f});
}

}  // namespace content
