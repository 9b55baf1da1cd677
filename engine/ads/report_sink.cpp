/*
 * Passes reports to a replaceable callback. Each emit copies the shared pointer under the lock and
 * calls through the copy, so a reporter replaced mid-call stays alive until that call returns.
 */
#include "engine/ads/report_sink.h"

#include <utility>

namespace engine {

void ReportSink::set(Reporter reporter) {
  std::shared_ptr<const Reporter> next;
  if (reporter) next = std::make_shared<const Reporter>(std::move(reporter));
  const std::lock_guard lock(mutex_);
  reporter_ = std::move(next);
}

void ReportSink::emit(const AdReport& report) const {
  std::shared_ptr<const Reporter> current;
  {
    const std::lock_guard lock(mutex_);
    current = reporter_;
  }
  if (!current) return;
  try {
    (*current)(report);
  } catch (...) {
    ++failures_;
  }
}

void ReportSink::emitAll(const std::vector<AdReport>& reports) const {
  for (const AdReport& report : reports) emit(report);
}

std::size_t ReportSink::failures() const { return failures_.load(); }

}  // namespace engine
