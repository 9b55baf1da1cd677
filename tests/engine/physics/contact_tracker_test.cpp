/*
 * Drives a ContactTracker through sequences of steps and checks which collider pairs it reports as
 * begun, continued or ended. The fixture passes in the overlapping pairs plus a test of whether an
 * id is active, and keeps one tracker and one event buffer per test, so each expectation depends
 * on the steps before it. Pairs lost through an inactive id, forget or reset must vanish without
 * an end event.
 */
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/contact_tracker.h"

namespace engine {
namespace {

using Pairs = std::vector<IdPair>;

/// A tracker plus the set of colliders that are currently gone or disabled.
class ContactTrackerTimeline : public ::testing::Test {
 protected:
  const ContactEvents& step(const Pairs& overlapping) {
    // The lambda reads inactive_ when called, so an id inserted or erased between steps counts
    // from the next step on.
    tracker_.step(overlapping, [this](std::uint32_t id) { return !inactive_.contains(id); }, events_);
    return events_;
  }

  void expectEvents(const Pairs& begins, const Pairs& continues, const Pairs& ends) {
    EXPECT_EQ(events_.begins, begins);
    EXPECT_EQ(events_.continues, continues);
    EXPECT_EQ(events_.ends, ends);
  }

  ContactTracker tracker_;
  ContactEvents events_;
  std::set<std::uint32_t> inactive_;
};

TEST_F(ContactTrackerTimeline, BeginContinueEndThenBeginAgain) {
  step({{1, 2}});
  expectEvents({{1, 2}}, {}, {});
  step({{1, 2}});
  expectEvents({}, {{1, 2}}, {});
  step({{1, 2}});
  expectEvents({}, {{1, 2}}, {});
  step({});
  expectEvents({}, {}, {{1, 2}});
  // The same events_ object is reused, so the end reported one step earlier must be gone from it
  // here.
  step({});
  expectEvents({}, {}, {});
  step({{1, 2}});
  expectEvents({{1, 2}}, {}, {});
  EXPECT_EQ(tracker_.current(), (Pairs{{1, 2}}));
}

TEST_F(ContactTrackerTimeline, MixedStepKeepsEveryListSorted) {
  step({{1, 5}, {2, 3}, {2, 9}, {4, 6}});
  step({{0, 7}, {1, 5}, {2, 4}, {4, 6}, {8, 9}});
  expectEvents({{0, 7}, {2, 4}, {8, 9}}, {{1, 5}, {4, 6}}, {{2, 3}, {2, 9}});
  step({{0, 7}});
  expectEvents({}, {{0, 7}}, {{1, 5}, {2, 4}, {4, 6}, {8, 9}});
}

TEST_F(ContactTrackerTimeline, DeadColliderDropsItsPairsWithoutEnd) {
  step({{1, 2}, {1, 3}, {3, 4}});
  inactive_.insert(3);
  step({{1, 2}});
  expectEvents({}, {{1, 2}}, {});
  EXPECT_EQ(tracker_.current(), (Pairs{{1, 2}}));

  // Back alive, its contacts start afresh.
  inactive_.erase(3);
  step({{1, 2}, {3, 4}});
  expectEvents({{3, 4}}, {{1, 2}}, {});
}

TEST_F(ContactTrackerTimeline, DisabledColliderStillReportedOverlappingGivesNoEvents) {
  step({{1, 2}});
  inactive_.insert(2);
  // Both pairs contain 2, so {1, 2} neither continues nor ends and {2, 5} does not begin.
  step({{1, 2}, {2, 5}});
  expectEvents({}, {}, {});
  EXPECT_TRUE(tracker_.current().empty());
  inactive_.erase(2);
  step({{1, 2}});
  expectEvents({{1, 2}}, {}, {});
}

TEST_F(ContactTrackerTimeline, ForgetDropsPairsImmediately) {
  step({{1, 2}, {2, 3}, {4, 5}});
  tracker_.forget(2);
  EXPECT_EQ(tracker_.current(), (Pairs{{4, 5}}));
  // Id 2 is still active for the fixture, so only forget keeps {1, 2} and {2, 3} out of the ends.
  step({{4, 5}});
  expectEvents({}, {{4, 5}}, {});
  // A forgotten id that shows up again begins anew.
  step({{1, 2}, {4, 5}});
  expectEvents({{1, 2}}, {{4, 5}}, {});
}

TEST_F(ContactTrackerTimeline, ResetDropsEverythingWithoutEnds) {
  step({{1, 2}, {3, 4}});
  tracker_.reset();
  step({});
  expectEvents({}, {}, {});
}

TEST_F(ContactTrackerTimeline, RejectsUnsortedDuplicateOrReversedPairs) {
  step({{1, 2}});
  EXPECT_THROW(step({{3, 4}, {1, 2}}), std::invalid_argument);
  EXPECT_THROW(step({{1, 2}, {1, 2}}), std::invalid_argument);
  EXPECT_THROW(step({{2, 1}}), std::invalid_argument);
  EXPECT_THROW(step({{3, 3}}), std::invalid_argument);
  // A rejected step leaves the previous state untouched.
  step({{1, 2}});
  // Continues rather than begins, because the pair from the first step survived four throws.
  expectEvents({}, {{1, 2}}, {});
}

}  // namespace
}  // namespace engine
