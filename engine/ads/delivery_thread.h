#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

namespace engine {

/// A worker thread that runs posted jobs one at a time, in posting order.
///
/// Shutdown drops jobs that have not started yet and waits for the running one to return.
/// A job that throws is caught and counted; the thread carries on.
///
/// On a platform without threads (the browser) it runs inline instead: post() runs the job at
/// once on the caller's thread, which then counts as the delivery thread.
class DeliveryThread {
  struct State;

 public:
  /// Lets the poster of a job wait for it. Holds the shared state, so waiting stays safe
  /// even if the DeliveryThread is destroyed meanwhile.
  class Handshake {
   public:
    /// A handshake that waits for nothing.
    Handshake() = default;
    /// Blocks until the delivery thread is idle (the job and any job it queued have run) or
    /// stopping. Returns at once for a refused job or one posted from the delivery thread.
    void wait() const;

   private:
    friend class DeliveryThread;
    explicit Handshake(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  enum class Mode { OwnThread, Inline };

  explicit DeliveryThread(Mode mode = Mode::OwnThread);
  /// Same as stop().
  ~DeliveryThread();
  DeliveryThread(const DeliveryThread&) = delete;
  DeliveryThread& operator=(const DeliveryThread&) = delete;

  /// Queues a job. Once a stop has been requested the job is dropped. Any thread.
  Handshake post(std::function<void()> job);

  /// Drops queued jobs and refuses new ones; the running job carries on. Does not block.
  void requestStop();

  /// requestStop(), then waits for the running job and ends the thread. Idempotent.
  /// Called on the delivery thread itself (from inside a job) it detaches instead of joining.
  void stop();

  /// True when the caller is running on the delivery thread.
  bool isDeliveryThread() const;
  /// Identity of the delivery thread.
  std::thread::id id() const;
  /// Number of jobs that threw so far.
  std::size_t failedJobs() const;

 private:
  static void run(const std::shared_ptr<State>& state);

  Mode mode_;
  std::shared_ptr<State> state_;
  std::thread thread_;
  std::thread::id threadId_;
};

}  // namespace engine
