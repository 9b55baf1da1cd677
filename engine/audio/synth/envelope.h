#pragma once

namespace engine {

struct AdsrDef {
  float attackSeconds = 0.005f;
  float decaySeconds = 0.1f;
  float sustainLevel = 0.7f;  ///< 0..1
  float releaseSeconds = 0.1f;
};

/// An attack–decay–sustain–release shape for a note held `holdSeconds` from its start. Rises
/// linearly to 1 over the attack, curves down to the sustain level over the decay, and from the
/// level it has at release curves down to exactly 0 over the release.
class Adsr {
 public:
  Adsr(const AdsrDef& def, float holdSeconds);

  /// The level `seconds` after the note started: 0 before it and after its release ends.
  float at(float seconds) const;
  /// From the start to the end of the release.
  float lengthSeconds() const { return holdSeconds_ + def_.releaseSeconds; }

 private:
  float held(float seconds) const;

  AdsrDef def_;
  float holdSeconds_;
  float releaseFrom_;
};

/// An exponential fall: 1 at 0 seconds, 1/2 after each `halfLifeSeconds`.
float decayLevel(float seconds, float halfLifeSeconds);

}  // namespace engine
