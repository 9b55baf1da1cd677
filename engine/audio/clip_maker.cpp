/*
 * Passes clips through a single slot, ready_. With a thread, makeAll() fills the slot and sleeps
 * until take() empties it or the destructor sets stopping_; without one, take() runs the recipe
 * itself. made_ doubles as the index of the next recipe.
 */
#include "engine/audio/clip_maker.h"

#include <utility>

namespace engine {

ClipMaker::ClipMaker(std::vector<ClipRecipe> recipes, Where where) : recipes_(std::move(recipes)), where_(where) {
  if (where_ == Where::OnAThread && !recipes_.empty()) thread_ = std::thread([this] { makeAll(); });
}

ClipMaker::~ClipMaker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  taken_.notify_all();
  // The thread uses the members, so it must end before they are destroyed.
  if (thread_.joinable()) thread_.join();
}

void ClipMaker::makeAll() {
  for (;;) {
    std::size_t next = 0;
    {
      std::unique_lock lock(mutex_);
      taken_.wait(lock, [this] { return stopping_ || !ready_; });
      if (stopping_ || made_ == recipes_.size()) return;
      next = made_;
    }
    // Made outside the lock: take() never waits for a clip being made.
    MadeClip made{recipes_[next].name, recipes_[next].make()};
    std::lock_guard lock(mutex_);
    ready_ = std::move(made);
    ++made_;
  }
}

std::optional<MadeClip> ClipMaker::take() {
  if (where_ == Where::WhenTaken) {
    if (made_ == recipes_.size()) return std::nullopt;
    MadeClip made{recipes_[made_].name, recipes_[made_].make()};
    std::lock_guard lock(mutex_);
    ++made_;
    ++takenCount_;
    return made;
  }
  std::optional<MadeClip> handed;
  {
    std::lock_guard lock(mutex_);
    if (!ready_) return std::nullopt;
    handed = std::move(ready_);
    // A moved-from optional still holds a value; without the reset the maker would keep waiting
    // and the next take() would hand out an emptied clip.
    ready_.reset();
    ++takenCount_;
  }
  taken_.notify_one();
  return handed;
}

bool ClipMaker::done() const {
  std::lock_guard lock(mutex_);
  return takenCount_ == recipes_.size();
}

}  // namespace engine
