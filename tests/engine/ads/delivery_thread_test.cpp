/*
 * Checks the job queue that closed events are delivered on. post() hands over a job and returns a
 * Handshake whose wait() holds the caller until the job is finished or dropped. The tests cover
 * order, nesting, throwing jobs, stopping and destruction, using promises to pin down which job is
 * running at a given moment. Inline mode runs the same contract on the calling thread.
 */
#include "engine/ads/delivery_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(DeliveryThreadTest, JobsRunInOrderOnTheWorkerAndTheHandshakeWaitsForThem) {
  DeliveryThread delivery;
  std::mutex mutex;
  std::vector<int> order;
  std::thread::id ranOn;
  for (int i = 0; i < 5; ++i) {
    // The loop variable is copied, since the job may run after the loop has moved on.
    delivery.post([&, i] {
      const std::lock_guard lock(mutex);
      order.push_back(i);
      ranOn = std::this_thread::get_id();
    });
  }
  // Jobs run in order, so waiting for an empty last one also waits for the five before it.
  delivery.post([] {}).wait();
  const std::lock_guard lock(mutex);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ranOn, delivery.id());
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(delivery.isDeliveryThread());
}

// The inner wait() cannot block, because the worker would be waiting for itself. The outer wait()
// makes up for it and returns only after the nested job has run too.
TEST(DeliveryThreadTest, HandshakeAlsoWaitsForJobsQueuedByTheJob) {
  DeliveryThread delivery;
  std::atomic<bool> nestedRan{false};
  delivery
      .post([&] {
        DeliveryThread::Handshake nested = delivery.post([&] { nestedRan = true; });
        nested.wait();
        EXPECT_FALSE(nestedRan.load()) << "waiting on the worker itself must return at once";
      })
      .wait();
  EXPECT_TRUE(nestedRan.load());
}

TEST(DeliveryThreadTest, ThrowingJobIsCountedAndTheThreadCarriesOn) {
  DeliveryThread delivery;
  std::atomic<int> ran{0};
  delivery.post([] { throw std::runtime_error("boom"); });
  // Throws an int, so catching std::exception alone would not be enough to keep the worker alive.
  delivery.post([] { throw 7; });
  delivery.post([&] { ++ran; }).wait();
  EXPECT_EQ(ran.load(), 1);
  EXPECT_EQ(delivery.failedJobs(), 2U);
}

TEST(DeliveryThreadTest, StopDropsQueuedJobsAndWaitsForTheRunningOne) {
  DeliveryThread delivery;
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> runningFinished{false};
  std::atomic<bool> queuedRan{false};
  delivery.post([&, released] {
    started.set_value();
    released.wait();
    runningFinished = true;
  });
  delivery.post([&] { queuedRan = true; });
  // The first job now holds the worker until release is set, so the second is certain to be still
  // queued when the stop comes.
  started.get_future().wait();

  delivery.requestStop();
  DeliveryThread::Handshake refused = delivery.post([&] { queuedRan = true; });
  // Must return at once: the running job is released only on the next line, so a wait for it here
  // would hang.
  refused.wait();
  release.set_value();
  delivery.stop();

  EXPECT_TRUE(runningFinished.load());
  EXPECT_FALSE(queuedRan.load());
  // Stopping again must be harmless.
  delivery.stop();
}

TEST(DeliveryThreadTest, HandshakeOutlivesTheThreadObject) {
  auto delivery = std::make_unique<DeliveryThread>();
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  DeliveryThread::Handshake handshake = delivery->post([&, released] {
    started.set_value();
    released.wait();
  });
  // The waiter holds its own copy of the handshake, which must stay usable while the thread object
  // is destroyed.
  std::thread waiter([handshake] { handshake.wait(); });
  started.get_future().wait();
  std::thread destroyer([&] { delivery.reset(); });
  release.set_value();
  destroyer.join();
  waiter.join();
  EXPECT_EQ(delivery, nullptr);
}

// The worker cannot join itself, so the destructor has to let it go. The job goes on after the
// delete to set the promise, so its closure must outlive the object.
TEST(DeliveryThreadTest, DestroyedFromInsideItsOwnJobDetachesInsteadOfDeadlocking) {
  auto* delivery = new DeliveryThread();
  std::promise<void> done;
  delivery->post([&] {
    delete delivery;
    done.set_value();
  });
  done.get_future().wait();
}

TEST(DeliveryThreadTest, InlineJobsRunAtOnceOnTheCallerUntilStopped) {
  DeliveryThread delivery(DeliveryThread::Mode::Inline);
  std::vector<int> order;
  delivery.post([&] {
    order.push_back(1);
    delivery.post([&] { order.push_back(2); });  // a job posting a job: it runs inside
    order.push_back(3);
  });
  delivery.post([] { throw std::runtime_error("a handler failed"); }).wait();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(delivery.failedJobs(), 1u);
  EXPECT_TRUE(delivery.isDeliveryThread());
  EXPECT_EQ(delivery.id(), std::this_thread::get_id());
  delivery.stop();
  // Dropped without running, so the list stays at three entries.
  delivery.post([&] { order.push_back(4); });
  EXPECT_EQ(order.size(), 3u) << "a stopped delivery drops jobs";
}

}  // namespace
}  // namespace engine
