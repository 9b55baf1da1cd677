/*
 * Counts frames in a row that end with unsaved writes and passes on the store's error when there
 * are enough of them, or at once after a flush; either report silences the later ones.
 */
#include "app/save_watch.h"

#include <utility>

#include "engine/prefs/pref_store.h"

namespace app {

SaveWatch::SaveWatch(engine::PrefStore& store, std::ostream& err, std::function<void(const std::string&)> say)
    : store_(&store), err_(&err), say_(std::move(say)) {}

void SaveWatch::afterFrame() {
  if (said_) return;
  const std::string error = store_->unsavedReason();
  if (error.empty()) {
    // One clean frame restarts the count, so 119 failures, a success and 119 more stay silent.
    failingFrames_ = 0;
    return;
  }
  if (++failingFrames_ >= kPatienceFrames) tell(error);
}

bool SaveWatch::afterFlush() {
  const std::string error = store_->unsavedReason();
  if (error.empty()) return true;
  if (!said_) tell(error);
  return false;
}

void SaveWatch::tell(const std::string& error) {
  said_ = true;
  const std::string line = "progress is not being saved (" + error + "); it is kept until this run ends";
  *err_ << "germflick: " << line << "\n";
  if (say_) say_(line);
}

}  // namespace app
