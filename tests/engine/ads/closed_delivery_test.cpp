// Closed-event delivery: which thread runs handlers, when, how often, and what they may do.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"
#include "tests/engine/ads/ads_test_support.h"

namespace engine {
namespace {

using ads_test::CallLog;
using ads_test::loadVideo;
using namespace std::chrono_literals;

// Shared by the settings and the advance() calls, so that one step of this size plays a whole
// video.
constexpr double kVideoLengthSeconds = 3.0;

AdSettings quickSettings() {
  return AdSettings{.loadDelaySeconds = 0.5, .videoLengthSeconds = kVideoLengthSeconds};
}

/// Loads and shows a video; fails the test if either step is refused.
void startVideo(AdNetwork& network) {
  // A failed ASSERT returns from this helper alone; the calling test carries on after it.
  ASSERT_TRUE(loadVideo(network));
  ASSERT_TRUE(network.rewardedVideo().show());
}

// One way of ending a video that is already showing, with the name used for the test instance.
struct CloseTrigger {
  std::string name;
  std::function<void(AdNetwork&)> closeIt;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct, so it must stay in the namespace of CloseTrigger.
void PrintTo(const CloseTrigger& value, std::ostream* out) {
  *out << value.name;
}

class CloseTriggerTest : public ::testing::TestWithParam<CloseTrigger> {};

// The checks follow closeIt() with no wait between them, so they pass only if the close holds its
// caller until the last handler has returned.
TEST_P(CloseTriggerTest, HandlersRunOnceEachInOrderOnTheDeliveryThreadBeforeTheCallReturns) {
  AdNetwork network(quickSettings());
  CallLog log;
  // The middle handler dawdles: without the handshake the test would look too early.
  network.rewardedVideo().subscribeClosed([&] { log.record(1); });
  network.rewardedVideo().subscribeClosed([&] {
    std::this_thread::sleep_for(20ms);
    log.record(2);
  });
  network.rewardedVideo().subscribeClosed([&] { log.record(3); });
  startVideo(network);
  // One second into a three-second video: far enough to be playing, too early to end by itself.
  network.advance(1.0);
  ASSERT_TRUE(network.rewardedVideo().isShowing());

  GetParam().closeIt(network);

  EXPECT_EQ(log.calls(), (std::vector<int>{1, 2, 3}));
  for (const std::thread::id id : log.threads()) {
    // Two checks, because the handlers must be off the calling thread and also on the one thread
    // the network names as its own.
    EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(id, network.deliveryThreadId());
  }
  EXPECT_FALSE(network.rewardedVideo().isShowing());
  // Runs well past the point where the video would have ended. After an early close, an end timer
  // left running would show up here as a fourth call.
  network.advance(2 * kVideoLengthSeconds);
  EXPECT_EQ(log.calls().size(), 3U) << "a close is delivered once, whoever closed first";
}

// VideoEnds steps 3 s on top of the 1 s already played, so it passes the end; PlayerClosesEarly
// leaves the clock alone. The last argument names the instances after the triggers.
INSTANTIATE_TEST_SUITE_P(
    Triggers, CloseTriggerTest,
    ::testing::Values(CloseTrigger{"VideoEnds", [](AdNetwork& network) { network.advance(kVideoLengthSeconds); }},
                      CloseTrigger{"PlayerClosesEarly",
                                   [](AdNetwork& network) { ASSERT_TRUE(network.rewardedVideo().close()); }}),
    [](const ::testing::TestParamInfo<CloseTrigger>& param) { return param.param.name; });

// With closeOnOwnThread off the order and the timing promise stay the same and just the thread
// changes, to the one that calls advance().
TEST(ClosedDeliveryTest, WithoutAThreadHandlersRunOnTheCallerBeforeTheCallReturns) {
  AdSettings settings = quickSettings();
  settings.closeOnOwnThread = false;
  AdNetwork network(settings);
  CallLog log;
  network.rewardedVideo().subscribeClosed([&] { log.record(1); });
  network.rewardedVideo().subscribeClosed([&] { log.record(2); });
  startVideo(network);
  network.advance(1.0);
  ASSERT_TRUE(network.rewardedVideo().isShowing());
  network.advance(kVideoLengthSeconds);
  EXPECT_EQ(log.calls(), (std::vector<int>{1, 2}));
  for (const std::thread::id id : log.threads()) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_FALSE(network.rewardedVideo().isShowing());
}

// close() is tried in two states, before any load and when loaded but not shown. Both must return
// false without reaching the handler.
TEST(ClosedDeliveryTest, CloseWhenNotShowingDeliversNothing) {
  AdNetwork network(quickSettings());
  std::atomic<int> closes{0};
  network.rewardedVideo().subscribeClosed([&] { ++closes; });
  EXPECT_FALSE(network.rewardedVideo().close());
  ASSERT_TRUE(loadVideo(network));
  EXPECT_FALSE(network.rewardedVideo().close());
  EXPECT_EQ(closes.load(), 0);
}

TEST(ClosedDeliveryTest, UnsubscribeStopsDelivery) {
  AdNetwork network(quickSettings());
  RewardedVideoService& video = network.rewardedVideo();
  CallLog log;
  const SubscriptionId first = video.subscribeClosed([&] { log.record(1); });
  video.subscribeClosed([&] { log.record(2); });
  // The id works once: the second try and a default-made id both return false, and the other
  // subscription is untouched.
  EXPECT_TRUE(video.unsubscribe(first));
  EXPECT_FALSE(video.unsubscribe(first));
  EXPECT_FALSE(video.unsubscribe(SubscriptionId{}));
  startVideo(network);
  video.close();
  EXPECT_EQ(log.calls(), (std::vector<int>{2}));
}

// An empty std::function throws when called, so a stored one would be counted as a handler failure
// on close. Zero failures shows that it was not kept.
TEST(ClosedDeliveryTest, EmptyHandlerIsRefused) {
  AdNetwork network(quickSettings());
  EXPECT_FALSE(network.rewardedVideo().subscribeClosed({}).valid());
  startVideo(network);
  EXPECT_TRUE(network.rewardedVideo().close());
  EXPECT_EQ(network.rewardedVideo().handlerFailures(), 0U);
}

// Subscribing from inside a handler must not wait on anything the running delivery holds. The
// newcomer misses the delivery in progress, so the first close logs 1 and the second adds 1 and 2.
TEST(ClosedDeliveryTest, HandlerThatSubscribesAnotherDoesNotDeadlockAndTheNewOneHearsTheNextClose) {
  AdNetwork network(quickSettings());
  RewardedVideoService& video = network.rewardedVideo();
  CallLog log;
  std::atomic<bool> added{false};
  video.subscribeClosed([&] {
    log.record(1);
    // exchange() returns the old value, so only the first run subscribes; otherwise each close
    // would add one more handler.
    if (!added.exchange(true)) video.subscribeClosed([&] { log.record(2); });
  });
  startVideo(network);
  video.close();
  EXPECT_EQ(log.calls(), (std::vector<int>{1}));
  startVideo(network);
  network.advance(kVideoLengthSeconds);
  EXPECT_EQ(log.calls(), (std::vector<int>{1, 1, 2}));
}

// The first handler removes itself and the second while the delivery is under way. The second must
// be skipped in that same delivery and the third must still run, giving 1, 3 and then one more 3
// on the next close.
TEST(ClosedDeliveryTest, HandlerUnsubscribedDuringADeliveryIsNotCalledLater) {
  AdNetwork network(quickSettings());
  RewardedVideoService& video = network.rewardedVideo();
  CallLog log;
  // Declared ahead of the handler that captures them by reference. Both are assigned before the
  // first close, so the handler reads the real ids.
  SubscriptionId self;
  SubscriptionId later;
  self = video.subscribeClosed([&] {
    log.record(1);
    video.unsubscribe(self);
    video.unsubscribe(later);
  });
  later = video.subscribeClosed([&] { log.record(2); });
  video.subscribeClosed([&] { log.record(3); });
  startVideo(network);
  video.close();
  EXPECT_EQ(log.calls(), (std::vector<int>{1, 3}));
  startVideo(network);
  video.close();
  EXPECT_EQ(log.calls(), (std::vector<int>{1, 3, 3}));
}

// Calls several parts of the network from the delivery thread while advance() waits on it; a lock
// held across the delivery would hang the test.
TEST(ClosedDeliveryTest, HandlerMayCallBackIntoTheNetwork) {
  AdNetwork network(quickSettings());
  RewardedVideoService& video = network.rewardedVideo();
  // Starts true, so that false at the end proves the handler ran as well as what it saw.
  std::atomic<bool> sawShowing{true};
  std::atomic<bool> reloadStarted{false};
  video.subscribeClosed([&] {
    sawShowing = video.isShowing();
    network.initialize(network.settings().appId);
    network.createBanner(network.settings().bannerUnitId);
    reloadStarted = video.load(network.settings().rewardedUnitId);
    (void)network.nowSeconds();
  });
  startVideo(network);
  network.advance(kVideoLengthSeconds);
  EXPECT_FALSE(sawShowing.load()) << "the video must be closed before its handlers run";
  EXPECT_TRUE(reloadStarted.load());
  // The load begun by the handler has its own 0.5 s to wait, so it is still pending here and
  // finishes with the step below.
  EXPECT_EQ(video.state(), VideoState::Loading);
  EXPECT_EQ(network.banners().size(), 1U);
  network.advance(0.5);
  EXPECT_TRUE(video.isLoaded());
}

// One handler throws in each of two rounds, giving two failures and two reports, while the handler
// after it still runs both times.
TEST(ClosedDeliveryTest, ThrowingHandlerIsCountedAndDeliveryCarriesOn) {
  AdNetwork network(quickSettings());
  RewardedVideoService& video = network.rewardedVideo();
  CallLog log;
  std::atomic<int> failureReports{0};
  network.setReporter([&](const AdReport& report) {
    if (report.event == AdEvent::HandlerFailed) ++failureReports;
  });
  video.subscribeClosed([] { throw std::runtime_error("handler bug"); });
  video.subscribeClosed([&] { log.record(2); });
  for (int round = 0; round < 2; ++round) {
    startVideo(network);
    video.close();
  }
  EXPECT_EQ(log.calls(), (std::vector<int>{2, 2}));
  EXPECT_EQ(video.handlerFailures(), 2U);
  EXPECT_EQ(failureReports.load(), 2);
}

// Four threads subscribe 50 handlers each while videos open and close. None may be lost, so a
// close after they have finished must make 200 calls.
TEST(ClosedDeliveryTest, SubscriptionsFromOtherThreadsDuringDeliveriesAllTakeEffect) {
  // With both times at zero, advance(0.0) is enough to finish a load or end a video.
  AdNetwork network(AdSettings{.loadDelaySeconds = 0.0, .videoLengthSeconds = 0.0});
  RewardedVideoService& video = network.rewardedVideo();
  constexpr int kThreads = 4;
  constexpr int kPerThread = 50;
  std::atomic<int> calls{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> subscribers;
  for (int t = 0; t < kThreads; ++t) {
    subscribers.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kPerThread; ++i) video.subscribeClosed([&] { ++calls; });
    });
  }
  // Releases the waiting threads together, so that their subscriptions overlap the rounds below.
  go = true;
  for (int round = 0; round < 20; ++round) {
    video.load("unit-v");
    network.advance(0.0);
    video.show();
    network.advance(0.0);
  }
  for (std::thread& thread : subscribers) thread.join();

  // How many handlers the earlier rounds reached depends on thread timing. The count restarts
  // after the joins, when the full set is in place.
  calls = 0;
  video.load("unit-v");
  network.advance(0.0);
  ASSERT_TRUE(video.show());
  network.advance(0.0);
  EXPECT_EQ(calls.load(), kThreads * kPerThread);
}

/// Plays a fixed-step headless session and returns the frames at which handlers ran.
std::vector<int> handlerFrames() {
  AdNetwork network(AdSettings{.loadDelaySeconds = 1.0, .videoLengthSeconds = 2.5});
  RewardedVideoService& video = network.rewardedVideo();
  // Atomic because the loop writes it while the handler reads it on the delivery thread.
  std::atomic<int> frame{0};
  std::vector<int> seen;
  std::mutex seenMutex;
  video.subscribeClosed([&] {
    // The delay makes a missing wait in advance() visible: the handler would then record a later
    // frame, or nothing yet.
    std::this_thread::sleep_for(2ms);
    const std::lock_guard lock(seenMutex);
    seen.push_back(frame.load());
  });
  std::size_t seenAtLastFrame = 0;
  for (frame = 1; frame <= 600; ++frame) {
    // Each pass drives the cycle from the state alone: an idle video is loaded, a loaded one
    // shown, and then time moves.
    if (video.state() == VideoState::Idle) video.load("unit-v");
    if (video.isLoaded()) video.show();
    network.advance(1.0 / 60.0);
    const std::lock_guard lock(seenMutex);
    if (seen.size() != seenAtLastFrame) {
      EXPECT_EQ(seen.back(), frame.load()) << "effects must be visible in the frame that closed";
      seenAtLastFrame = seen.size();
    }
  }
  return seen;
}

TEST(ClosedDeliveryTest, FixedStepHeadlessRunsSeeHandlersAtTheSameFrames) {
  const std::vector<int> first = handlerFrames();
  // Load 1 s + play 2.5 s at 60 Hz: loaded after frame 60, shown on 61, closed on 210.
  ASSERT_GE(first.size(), 2U);
  // Frames 61 to 210 are 150 steps of 1/60 s, which is the 2.5 s of play.
  EXPECT_EQ(first[0], 210);
  // A whole second session must give the same list, so real thread timing may not leak into the
  // frame numbers.
  EXPECT_EQ(handlerFrames(), first);
}

// Goes down with a video on screen and a banner 0.1 s into its 0.5 s load. Destruction is not a
// close, so none of the five handlers may run.
TEST(ClosedDeliveryShutdownTest, DestroyingWithSubscriptionsAndWorkInFlightIsClean) {
  auto network = std::make_unique<AdNetwork>(quickSettings());
  std::atomic<int> closes{0};
  for (int i = 0; i < 5; ++i) network->rewardedVideo().subscribeClosed([&] { ++closes; });
  startVideo(*network);
  const BannerHandle banner = network->createBanner("unit-b");
  network->loadBanner(banner);
  network->advance(0.1);
  network.reset();
  EXPECT_EQ(closes.load(), 0);
}

TEST(ClosedDeliveryShutdownTest, DestroyingWhileAHandlerRunsWaitsForItWithoutDeadlock) {
  auto network = std::make_unique<AdNetwork>(quickSettings());
  // The handler needs a plain pointer: reset() empties the unique_ptr before it runs the
  // destructor, and the handler is still using the network then.
  AdNetwork* raw = network.get();
  std::promise<void> started;
  std::atomic<bool> finished{false};
  raw->rewardedVideo().subscribeClosed([&] {
    started.set_value();
    std::this_thread::sleep_for(50ms);
    (void)raw->rewardedVideo().isShowing();
    (void)raw->banners();
    finished = true;
  });
  startVideo(*raw);
  // close() blocks until the handlers are done, so it gets a thread of its own and leaves this one
  // free to destroy the network.
  std::thread player([raw] { raw->rewardedVideo().close(); });
  // Once this returns the handler is inside its 50 ms sleep, so the reset() below meets a running
  // handler.
  started.get_future().wait();
  network.reset();
  EXPECT_TRUE(finished.load()) << "the destructor must wait for the running handler";
  player.join();
}

}  // namespace
}  // namespace engine
