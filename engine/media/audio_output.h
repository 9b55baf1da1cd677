#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

/// The player's own levels, each 0..1: music plays at its source's volume times `music`,
/// one-shots at theirs times `sounds`.
struct AudioLevels {
  float music = 1;
  float sounds = 1;

  bool operator==(const AudioLevels&) const = default;
};

/// Where the game's sounds go: the device's mixer, or a headless stand-in. Clips are named; the
/// output resolves names to sounds. Main thread only.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  /// Plays `clip` once at `worldPosition`; `volume` 0..1, before the player's level.
  virtual void playOneShot(std::string_view clip, Vec3 worldPosition, float volume) = 0;
  /// Starts `clip` as the music of source `sourceId`, replacing what that source played.
  virtual void startMusic(std::uint64_t sourceId, std::string_view clip, float volume, bool loop) = 0;
  /// Stops the music of `sourceId`; no effect when it plays none.
  virtual void stopMusic(std::uint64_t sourceId) = 0;
  /// Where the listener (the camera) is, for positioned sounds.
  virtual void setListener(Vec3 position, Quat rotation) = 0;
  /// Pauses or resumes everything that plays.
  virtual void setPaused(bool paused) = 0;

  /// Sets the player's levels (each clamped to 0..1, NaN as 0); the music playing now follows
  /// at once. Both 1 until set.
  void setLevels(AudioLevels levels) {
    const AudioLevels clamped{.music = clampLevel(levels.music), .sounds = clampLevel(levels.sounds)};
    if (clamped == levels_) return;
    levels_ = clamped;
    levelsChanged();
  }
  AudioLevels levels() const { return levels_; }

 protected:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = default;
  AudioOutput& operator=(const AudioOutput&) = default;

  /// After the levels changed: where music plays, it takes the new music level.
  virtual void levelsChanged() {}

 private:
  static float clampLevel(float level) { return std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f); }

  AudioLevels levels_;
};

}  // namespace engine
