/*
 * Checks which changes a PrefMap hands over through takeChanges, and how a batch that failed to be
 * stored merges back in through restoreChanges. A batch is a cleared flag plus the last write per
 * key, with an empty optional standing for a removal. Taking a batch empties the record, so a
 * later expectation covers just what happened since.
 */
#include "engine/prefs/pref_map.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

using Writes = std::map<std::string, std::optional<PrefValue>, std::less<>>;

void expectChanges(const PrefChanges& actual, bool cleared, const Writes& writes) {
  EXPECT_EQ(actual.cleared, cleared);
  EXPECT_EQ(actual.writes, writes);
}

TEST(PrefMapChanges, HoldTheLastWritePerKeyUntilTaken) {
  PrefMap map(ChangeTracking::On, {{.key = "kept", .value = PrefValue{1}}});
  map.set("a", PrefValue{1});
  map.set("a", PrefValue{2.0f});
  map.remove("kept");
  // Removing a key the map does not hold records nothing, so this key is absent from the expected
  // writes. The removal of b is recorded because b was set first, and it replaces the pending 3.
  map.remove("never-written");
  map.set("b", PrefValue{3});
  map.remove("b");
  expectChanges(map.takeChanges(), false, {{"a", PrefValue{2.0f}}, {"kept", std::nullopt}, {"b", std::nullopt}});
  EXPECT_TRUE(map.takeChanges().empty());

  map.set("a", PrefValue{4});
  // Drops the pending a = 4 and raises the cleared flag; c comes after it and so survives.
  map.clear();
  map.set("c", PrefValue{5});
  expectChanges(map.takeChanges(), true, {{"c", PrefValue{5}}});
}

TEST(PrefMapChanges, AreNotRecordedWhenTrackingIsOff) {
  PrefMap map(ChangeTracking::Off, {});
  map.set("a", PrefValue{1});
  map.clear();
  EXPECT_TRUE(map.takeChanges().empty());
}

TEST(PrefMapChanges, RestoredFailuresSitBeneathNewerWrites) {
  struct RestoreCase {
    const char* name;
    bool failedCleared;
    Writes failedWrites;
    std::function<void(PrefMap&)> newer;
    bool expectedCleared;
    Writes expectedWrites;
  };
  const RestoreCase cases[] = {
      {"newer write wins per key",
       false,
       {{"a", PrefValue{1}}, {"b", PrefValue{2}}},
       [](PrefMap& map) {
         map.set("b", PrefValue{3});
         map.set("c", PrefValue{4.0f});
       },
       false,
       {{"a", PrefValue{1}}, {"b", PrefValue{3}}, {"c", PrefValue{4.0f}}}},
      {"failed clear still applies first",
       true,
       {{"a", PrefValue{1}}},
       [](PrefMap& map) { map.set("b", PrefValue{2}); },
       true,
       {{"a", PrefValue{1}}, {"b", PrefValue{2}}}},
      {"newer clear drops the failure",
       false,
       {{"a", PrefValue{1}}},
       [](PrefMap& map) {
         map.clear();
         map.set("c", PrefValue{5});
       },
       true,
       {{"c", PrefValue{5}}}},
      {"newer removal wins",
       false,
       {{"a", PrefValue{1}}},
       [](PrefMap& map) { map.remove("a"); },
       false,
       {{"a", std::nullopt}}},
  };
  for (const RestoreCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The starting entry gives the removal case a key to remove. The newer writes run before the
    // restore, which slides the failed batch beneath them: failed b = 2 loses to newer b = 3.
    PrefMap map(ChangeTracking::On, {{.key = "a", .value = PrefValue{1}}});
    testCase.newer(map);
    map.restoreChanges(PrefChanges{.cleared = testCase.failedCleared, .writes = testCase.failedWrites});
    expectChanges(map.takeChanges(), testCase.expectedCleared, testCase.expectedWrites);
  }
}

}  // namespace
}  // namespace engine
