/*
 * Tests FrameLog on a real file in a temporary directory. Most tests append numbered frames, close
 * the log unsettled and open it again to see which frames come back as pending. The damage tests
 * change the file's bytes between those two steps. A log has to be closed before the next opening,
 * because the file admits one holder at a time.
 */
#include "engine/prefs/frame_log.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// 1,048,576, ample for these tests; the one about a full log passes its own small capacity.
constexpr std::uint64_t kCapacity = 1 << 20;

// Every such frame writes the same key, so the value tells which frame was read back.
PrefChanges setTo(std::int32_t value) {
  PrefChanges changes;
  changes.writes.emplace("level", PrefValue{value});
  return changes;
}

class FrameLogTest : public ::testing::Test {
 protected:
  std::unique_ptr<FrameLog> open(std::uint64_t applied, std::vector<LoggedFrame>& pending,
                                 std::uint64_t capacity = kCapacity) {
    // Starts as Failed so that an opening that never reports its result fails the check. The check
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    FrameLogOpening opening = FrameLogOpening::Failed;
    std::string error;
    auto log = FrameLog::open(path_, applied, capacity, pending, opening, error);
    EXPECT_EQ(opening, FrameLogOpening::Opened) << error;
    return log;
  }

  /// The numbers of the frames above `applied` that an opening finds.
  std::vector<std::uint64_t> pendingNumbers(std::uint64_t applied) {
    std::vector<LoggedFrame> pending;
    auto log = open(applied, pending);
    std::vector<std::uint64_t> numbers;
    for (const LoggedFrame& frame : pending) {
      numbers.push_back(frame.number);
    }
    // An unsettled close leaves the file in place, so looking at the frames does not use them up.
    log->close(false);
    return numbers;
  }

  /// Logs frames 1, 2 and 3 in a new log, setting "level" to 10, 20 and 30; returns each record's end
  /// offset in the file (where the zeros a new log is laid with begin).
  std::vector<std::uint64_t> logThreeFrames() {
    // Callers may log again in the same test; without this, records from the round before would
    // still be there.
    fs::remove(path_);
    std::vector<LoggedFrame> pending;
    auto log = open(0, pending);
    std::vector<std::uint64_t> ends;
    for (std::uint64_t number = 1; number <= 3; ++number) {
      EXPECT_EQ(log->append(number, setTo(static_cast<std::int32_t>(number * 10)), false), "");
      // The first run of 20 zero bytes after the previous end marks where this record stops. That
      // holds only while a record contains no such run and does not itself end in a zero byte.
      ends.push_back(test::readBytes(path_).find(std::string(20, '\0'), ends.empty() ? 0 : ends.back()));
    }
    log->close(false);
    return ends;
  }

  test::TempDir dir_;
  fs::path path_ = dir_ / "prefs.sqlite-frames";
};

TEST_F(FrameLogTest, FramesReadBackExactlyAfterReopening) {
  PrefChanges first;
  const std::vector<std::string> keys = test::awkwardKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Values start at -3, so negative numbers are covered as well.
    first.writes.emplace(keys[i], PrefValue{static_cast<std::int32_t>(i) - 3});
  }
  // An entry without a value is a change too and has to survive the trip. insert_or_assign makes
  // it win even if the awkward keys include the same name.
  first.writes.insert_or_assign("gone", std::nullopt);
  first.writes.insert_or_assign("min", PrefValue{std::numeric_limits<std::int32_t>::min()});
  PrefChanges second{.cleared = true, .writes = {}};
  second.writes.emplace("nan", PrefValue{std::bit_cast<float>(0x7fc12345u)});
  second.writes.emplace("negative-zero", PrefValue{-0.0f});
  {
    std::vector<LoggedFrame> pending;
    auto log = open(0, pending);
    ASSERT_TRUE(pending.empty());
    // Numbering starts at 7 here: a new log does not have to begin with frame 1.
    ASSERT_EQ(log->append(7, first, false), "");
    ASSERT_EQ(log->append(8, second, false), "");
    log->close(false);
  }
  std::vector<LoggedFrame> pending;
  auto log = open(6, pending);
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].number, 7u);
  EXPECT_FALSE(pending[0].changes.cleared);
  EXPECT_EQ(pending[0].changes.writes, first.writes);
  EXPECT_EQ(pending[1].number, 8u);
  EXPECT_TRUE(pending[1].changes.cleared);
  ASSERT_EQ(pending[1].changes.writes.size(), 2u);
  // Compared as bits, because a NaN differs from itself and -0.0 equals 0.0; comparing the maps as
  // above would fail on the first and miss a lost sign on the second.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*pending[1].changes.writes.at("nan"))), 0x7fc12345u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*pending[1].changes.writes.at("negative-zero"))),
            std::bit_cast<std::uint32_t>(-0.0f));
}

TEST_F(FrameLogTest, OnlyFramesAboveTheAppliedOneArePending) {
  const std::pair<std::uint64_t, std::vector<std::uint64_t>> cases[] = {
      {0, {1, 2, 3}},
      {2, {3}},
      {3, {}},
      {9, {}},
  };
  for (const auto& [applied, expected] : cases) {
    // Logged anew for each row, so one opening cannot influence the next.
    logThreeFrames();
    EXPECT_EQ(pendingNumbers(applied), expected) << "applied " << applied;
  }
}

struct Damage {
  const char* name;
  /// Which record's last byte is changed (0-based), or -1 to cut the file one byte short.
  int recordToFlip;
  // The frame numbers still expected after the damage.
  std::vector<std::uint64_t> survivors;
};

class FrameLogDamage : public FrameLogTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(FrameLogDamage, ADamagedRecordEndsTheFramesBeforeIt) {
  const std::vector<std::uint64_t> ends = logThreeFrames();
  std::string bytes = test::readBytes(path_);
  if (GetParam().recordToFlip < 0) {
    // Cuts off the trailing zeros as well as the last byte of record 3, so the file ends inside
    // that record.
    bytes.resize(ends.back() - 1);
  } else {
    // `ends` holds the offset just past each record, so 1 less is its last byte. Flipping one bit
    // is certain to change it. With record 2 altered, frame 3 is intact but must not come back,
    // because frames are only replayed without a gap.
    bytes[ends[static_cast<std::size_t>(GetParam().recordToFlip)] - 1] ^= 0x40;
  }
  test::writeBytes(path_, bytes);
  EXPECT_EQ(pendingNumbers(0), GetParam().survivors);
}

INSTANTIATE_TEST_SUITE_P(Damages, FrameLogDamage,
                         ::testing::Values(Damage{"LastRecordCutShort", -1, {1, 2}},
                                           Damage{"MiddleRecordAltered", 1, {1}},
                                           Damage{"FirstRecordAltered", 0, {}}),
                         [](const auto& damage) { return std::string(damage.param.name); });

TEST_F(FrameLogTest, SettledFrameStartsTheFileOverAndOlderRecordsNeverComeBack) {
  {
    std::vector<LoggedFrame> pending;
    auto log = open(0, pending);
    ASSERT_EQ(log->append(1, setTo(10), false), "");
    ASSERT_EQ(log->append(2, setTo(20), false), "");
    // The database has frames 1 and 2: frame 3 takes the start of the file.
    ASSERT_EQ(log->append(3, setTo(30), true), "");
    log->close(false);
  }
  std::vector<LoggedFrame> pending;
  // Opened with 0 applied, so frames 1 and 2 would show up as pending if their records could still
  // be read.
  auto log = open(0, pending);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].number, 3u);
  EXPECT_EQ(pending[0].changes.writes.at("level"), PrefValue{30});
}

TEST_F(FrameLogTest, AFullLogRefusesTheFrameAndKeepsTheOnesBefore) {
  {
    std::vector<LoggedFrame> pending;
    // 64 has room for one of these records but not for two.
    auto log = open(0, pending, 64);
    ASSERT_EQ(log->append(1, setTo(10), false), "");
    EXPECT_NE(log->append(2, setTo(20), false), "");
    log->close(false);
  }
  // This opening uses the default capacity, so it also covers a file made with a smaller one.
  EXPECT_EQ(pendingNumbers(0), (std::vector<std::uint64_t>{1}));
}

TEST_F(FrameLogTest, OneHolderAtATimeAndASettledCloseRemovesTheFile) {
  std::vector<LoggedFrame> pending;
  auto log = open(0, pending);
  ASSERT_EQ(log->append(1, setTo(10), false), "");
  // Set to the opposite of what is expected, so the result must come from the call.
  FrameLogOpening second = FrameLogOpening::Opened;
  std::string error;
  EXPECT_EQ(FrameLog::open(path_, 0, kCapacity, pending, second, error), nullptr);
  EXPECT_EQ(second, FrameLogOpening::HeldElsewhere);

  log->close(false);
  EXPECT_TRUE(fs::exists(path_));
  // The new log is opened before the assignment destroys the old object, so the explicit close
  // above is what releases the file.
  log = open(0, pending);
  EXPECT_EQ(pending.size(), 1u);
  log->close(true);
  EXPECT_FALSE(fs::exists(path_));
}

}  // namespace
}  // namespace engine
