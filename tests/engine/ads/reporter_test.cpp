/*
 * Checks the reports an AdNetwork sends to the function given to setReporter(). The tests drive
 * banners and videos through their steps, collect the AdReport values and compare event order,
 * thread and contents. Reports come on the thread that made the call, except for a video's close,
 * which comes from the delivery thread. The last test checks the text that describe() makes of a
 * report.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_report.h"

namespace engine {
namespace {

// A report together with the thread it arrived on, which the report itself does not carry.
struct Seen {
  AdReport report;
  std::thread::id thread;
};

TEST(ReporterTest, TellsEachStepOnTheCallingThreadAndClosesFromTheDeliveryThread) {
  AdNetwork network(AdSettings{.loadDelaySeconds = 1.0, .videoLengthSeconds = 2.0});
  // The reporter runs on two threads here, this one and the delivery thread, so the list needs a
  // lock.
  std::mutex mutex;
  std::vector<Seen> seen;
  network.setReporter([&](const AdReport& report) {
    const std::lock_guard lock(mutex);
    seen.push_back({report, std::this_thread::get_id()});
  });

  network.initialize("app-1");
  const BannerHandle banner = network.createBanner("banner-1");
  network.loadBanner(banner);
  network.rewardedVideo().load("video-1");
  // Finishes both loads in one step. The expected list has the banner first, in the order the
  // loads were requested.
  network.advance(1.0);
  network.rewardedVideo().show();
  // Plays the full two seconds, so the video ends by itself and closedByPlayer must be false.
  network.advance(2.0);
  network.destroyBanner(banner);

  const std::vector<AdEvent> expected{AdEvent::Initialized,      AdEvent::BannerCreated, AdEvent::BannerLoadStarted,
                                      AdEvent::VideoLoadStarted, AdEvent::BannerLoaded,  AdEvent::VideoLoaded,
                                      AdEvent::VideoShown,       AdEvent::VideoClosed,   AdEvent::BannerDestroyed};
  const std::lock_guard lock(mutex);
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Seen& s = seen[i];
    EXPECT_EQ(s.report.event, expected[i]) << i;
    const std::thread::id wanted =
        s.report.event == AdEvent::VideoClosed ? network.deliveryThreadId() : std::this_thread::get_id();
    EXPECT_EQ(s.thread, wanted) << adEventName(s.report.event);
  }
  EXPECT_EQ(seen[0].report.id, "app-1");
  // The indexes follow the expected list: 1 is the banner's creation and 7 the video's close.
  EXPECT_EQ(seen[1].report.bannerId, banner.value);
  EXPECT_EQ(seen[7].report.id, "video-1");
  EXPECT_FALSE(seen[7].report.closedByPlayer);
}

TEST(ReporterTest, PlayerCloseIsMarkedAndAnEmptyReporterSilences) {
  AdNetwork network(AdSettings{.loadDelaySeconds = 0.0});
  // Written on the delivery thread and read here without a lock, which works because close()
  // returns only after the report is made.
  std::vector<AdReport> closes;
  network.setReporter([&](const AdReport& report) {
    if (report.event == AdEvent::VideoClosed) closes.push_back(report);
  });
  network.rewardedVideo().load("video-1");
  network.advance(0.0);
  network.rewardedVideo().show();
  network.rewardedVideo().close();
  ASSERT_EQ(closes.size(), 1U);
  EXPECT_TRUE(closes[0].closedByPlayer);

  // An empty function switches reporting off. The second round closes a video as before, but the
  // count must stay at one.
  network.setReporter({});
  network.rewardedVideo().load("video-1");
  network.advance(0.0);
  network.rewardedVideo().show();
  network.rewardedVideo().close();
  EXPECT_EQ(closes.size(), 1U);
}

// Each of the five steps throws from the reporter. Calls must still succeed, and the closed
// handler must run although the report of that same close failed.
TEST(ReporterTest, ThrowingReporterBreaksNeitherTheCallerNorTheClosedHandlers) {
  AdNetwork network(AdSettings{.loadDelaySeconds = 0.0});
  std::atomic<int> closes{0};
  network.rewardedVideo().subscribeClosed([&] { ++closes; });
  network.setReporter([](const AdReport&) { throw std::runtime_error("reporter bug"); });
  network.initialize("app-1");
  ASSERT_TRUE(network.rewardedVideo().load("video-1"));
  network.advance(0.0);
  ASSERT_TRUE(network.rewardedVideo().show());
  // Uses the default video length from the settings, so the video ends here whatever that default
  // is.
  network.advance(network.settings().videoLengthSeconds);
  EXPECT_EQ(closes.load(), 1);
  EXPECT_EQ(network.reporterFailures(), 5U) << "initialized, load started, loaded, shown, closed";
}

// The fields of one report and the exact line expected for it.
struct DescribeCase {
  AdEvent event;
  const char* id;
  std::uint32_t bannerId;
  bool closedByPlayer;
  const char* line;
};

// The cases show which parts are optional: a banner id of 0 and an empty id are left out, and only
// a close gets a last word, finished or by-player. Banner 3 with unit-b gives "ads banner-loaded 3
// unit-b".
TEST(ReporterTest, DescribeGivesOneStableLinePerReport) {
  const DescribeCase cases[] = {
      {AdEvent::Initialized, "gf-app-demo", 0, false, "ads initialized gf-app-demo"},
      {AdEvent::BannerLoaded, "unit-b", 3, false, "ads banner-loaded 3 unit-b"},
      {AdEvent::VideoClosed, "unit-v", 0, false, "ads video-closed unit-v finished"},
      {AdEvent::VideoClosed, "unit-v", 0, true, "ads video-closed unit-v by-player"},
      {AdEvent::HandlerFailed, "", 0, false, "ads handler-failed"},
  };
  for (const DescribeCase& c : cases) {
    const AdReport report{.event = c.event, .id = c.id, .bannerId = c.bannerId, .closedByPlayer = c.closedByPlayer};
    EXPECT_EQ(describe(report), c.line);
  }
}

}  // namespace
}  // namespace engine
