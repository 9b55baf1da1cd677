// The worker shares its State with the owner and with every Handshake through a shared_ptr,
// so a poster still waiting while the owner is torn down keeps the mutex and condition
// variables alive.
#include "engine/ads/delivery_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace engine {

// Everything the worker and waiters share, guarded by the mutex. workReady wakes the worker for a
// job or a stop; idle wakes waiters once nothing is queued or running, or on a stop.
struct DeliveryThread::State {
  std::mutex mutex;
  std::condition_variable workReady;
  std::condition_variable idle;
  std::deque<std::function<void()>> queue;
  std::thread::id workerId;
  bool running = false;
  bool stopping = false;
  std::size_t failedJobs = 0;
};

DeliveryThread::DeliveryThread(Mode mode) : mode_(mode), state_(std::make_shared<State>()) {
  // Held until workerId is set, so the new worker cannot start a job before wait() is able to
  // recognise its thread.
  const std::lock_guard lock(state_->mutex);
  if (mode == Mode::Inline) {
    threadId_ = std::this_thread::get_id();
  } else {
    thread_ = std::thread([state = state_] { run(state); });
    threadId_ = thread_.get_id();
  }
  state_->workerId = threadId_;
}

DeliveryThread::~DeliveryThread() {
  stop();
}

void DeliveryThread::run(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    state->workReady.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
    // Checked before the queue is touched, so a stop wins over waiting jobs.
    if (state->stopping) break;
    std::function<void()> job = std::move(state->queue.front());
    state->queue.pop_front();
    // Set under the same lock as the pop; otherwise a waiter could see an empty queue and take the
    // job for finished.
    state->running = true;
    lock.unlock();
    bool failed = false;
    try {
      job();
    } catch (...) {
      failed = true;
    }
    // Destroys the job's captures while unlocked, and before waiters are told that the job is
    // over.
    job = nullptr;
    lock.lock();
    state->running = false;
    if (failed) ++state->failedJobs;
    if (state->queue.empty()) state->idle.notify_all();
  }
  state->idle.notify_all();
}

void DeliveryThread::Handshake::wait() const {
  if (!state_) return;
  std::unique_lock lock(state_->mutex);
  // A job that waited for idle would wait for itself to end, so the worker's own thread returns at
  // once.
  if (std::this_thread::get_id() == state_->workerId) return;
  state_->idle.wait(lock, [&] { return state_->stopping || (state_->queue.empty() && !state_->running); });
}

DeliveryThread::Handshake DeliveryThread::post(std::function<void()> job) {
  // Inline code after the job uses this copy rather than the member, so counting a failure does
  // not depend on the owner still existing.
  std::shared_ptr<State> state = state_;
  if (mode_ == Mode::Inline) {
    {
      const std::lock_guard lock(state->mutex);
      if (state->stopping) return {};
    }
    try {
      job();
    } catch (...) {
      const std::lock_guard lock(state->mutex);
      ++state->failedJobs;
    }
    return {};
  }
  {
    const std::lock_guard lock(state->mutex);
    if (state->stopping) return {};
    state->queue.push_back(std::move(job));
  }
  state->workReady.notify_one();
  return Handshake(std::move(state));
}

void DeliveryThread::requestStop() {
  // Dropped jobs are swapped out and destroyed at the end of the function, after the lock is
  // released, so destructors of their captures do not run under the mutex.
  std::deque<std::function<void()>> dropped;
  {
    const std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    dropped.swap(state_->queue);
  }
  state_->workReady.notify_all();
  state_->idle.notify_all();
}

void DeliveryThread::stop() {
  requestStop();
  if (!thread_.joinable()) return;
  // A thread cannot join itself. After detaching, the worker finishes its current job, sees
  // stopping and exits, with its own reference keeping the state alive.
  if (isDeliveryThread()) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

bool DeliveryThread::isDeliveryThread() const {
  return std::this_thread::get_id() == threadId_;
}

std::thread::id DeliveryThread::id() const {
  return threadId_;
}

std::size_t DeliveryThread::failedJobs() const {
  const std::lock_guard lock(state_->mutex);
  return state_->failedJobs;
}

}  // namespace engine
