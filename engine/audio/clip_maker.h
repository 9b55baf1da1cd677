#pragma once
// Clips that take a while to make (synthesised music) are made after the program starts, not
// before its first frame, and are handed over one at a time so that only about one clip's
// samples wait in memory beside what the sound device already holds.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace engine {

/// One clip to make: its name and what makes it (callable on any thread).
struct ClipRecipe {
  std::string name;
  std::function<SoundClip()> make;
};

/// A clip made from its recipe.
struct MadeClip {
  std::string name;
  SoundClip clip;
};

/// Makes clips from recipes in their order and hands each over once. OnAThread: a thread of its
/// own makes the next clip while none is waiting to be taken, so at most one made clip waits at
/// a time. WhenTaken (where there are no threads): take() makes the next clip itself.
class ClipMaker {
 public:
  enum class Where { OnAThread, WhenTaken };

  ClipMaker(std::vector<ClipRecipe> recipes, Where where);
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;
  /// Stops once the clip being made is done; clips not made yet are never made.
  ~ClipMaker();

  /// The next clip if it is made (WhenTaken: made now), else nullopt; nullopt too once every
  /// clip was taken. Never waits for a clip that is being made.
  std::optional<MadeClip> take();
  /// True once every clip was taken.
  bool done() const;

 private:
  void makeAll();

  std::vector<ClipRecipe> recipes_;
  Where where_;
  mutable std::mutex mutex_;
  std::condition_variable taken_;
  std::optional<MadeClip> ready_;  ///< made, not taken yet
  std::size_t made_ = 0;           ///< recipes made so far
  std::size_t takenCount_ = 0;
  bool stopping_ = false;
  std::thread thread_;  ///< last: starts once everything above is set
};

}  // namespace engine
