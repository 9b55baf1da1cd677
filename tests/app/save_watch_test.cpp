/*
 * Checks when a failing store is reported to the player and the log. The test sets the reason its
 * store gives for unsaved writes, then calls the watch by hand as a frame loop would. Failures
 * seen after frames must last before they are told, while one found after a flush is told
 * immediately.
 */
#include "app/save_watch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/map_pref_store.h"
#include "engine/prefs/pref_map.h"

namespace app {
namespace {

/// A store whose writes fail while `failing` says why.
class FailingStore final : public engine::MapPrefStore {
 public:
  FailingStore() : MapPrefStore(engine::ChangeTracking::Off, {}) {}
  void endFrame() override {}
  void flush() override { ++flushes; }
  // An empty reason means that nothing is left unsaved, so clearing `failing` ends the failure.
  std::string unsavedReason() const override { return failing; }

  std::string failing;
  int flushes = 0;
};

struct Watched {
  FailingStore store;
  std::ostringstream err;
  std::vector<std::string> logged;
  // Declared last because it is built from `store` and `err`, and its callback appends to `logged`
  // through `this`.
  SaveWatch watch{store, err, [this](const std::string& line) { logged.push_back(line); }};
};

TEST(SaveWatch, ABriefFailureIsNotToldAndALastingOneIsToldOnce) {
  Watched w;
  w.store.failing = "database is locked";
  // Stops one frame short of the limit, so the failure must still be untold.
  for (int i = 0; i < SaveWatch::kPatienceFrames - 1; ++i) w.watch.afterFrame();
  w.store.failing.clear();  // the other process let go of its lock in time
  w.watch.afterFrame();
  EXPECT_TRUE(w.err.str().empty());
  w.store.failing = "disk I/O error";
  for (int i = 0; i < 3 * SaveWatch::kPatienceFrames; ++i) w.watch.afterFrame();
  EXPECT_THAT(w.err.str(), ::testing::HasSubstr("progress is not being saved (disk I/O error)"));
  // First and last positions agree only if the prefix does not occur twice.
  EXPECT_EQ(w.err.str().find("germflick:"), w.err.str().rfind("germflick:")) << "once: " << w.err.str();
  ASSERT_EQ(w.logged.size(), 1u);
  EXPECT_FALSE(w.watch.afterFlush());
  EXPECT_EQ(w.logged.size(), 1u) << "still once after the final flush";
}

TEST(SaveWatch, AFlushThatLeavesWritesUnsavedIsToldAtOnce) {
  Watched w;
  EXPECT_TRUE(w.watch.afterFlush());
  EXPECT_TRUE(w.err.str().empty());
  w.store.failing = "attempt to write a readonly database";
  EXPECT_FALSE(w.watch.afterFlush());
  EXPECT_THAT(w.err.str(), ::testing::HasSubstr("readonly database"));
  EXPECT_THAT(w.logged, ::testing::ElementsAre(::testing::HasSubstr("it is kept until this run ends")));
}

}  // namespace
}  // namespace app
