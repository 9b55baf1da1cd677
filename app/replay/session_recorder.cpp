/*
 * Records a live session by listening in two places: the pump hands over each frame, and the
 * world's events mark where attempts start and end. Both feed one growing text, and handOver gives
 * the whole of it to the writer, under the same file name each time. That happens at a scene, at
 * an outcome other than an offer, and when write is called.
 */
#include "app/replay/session_recorder.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "app/replay/record_file.h"
#include "engine/core/event.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

namespace app {

namespace {

RecordStart startOf(GameSession& session) {
  engine::World& world = session.world();
  return RecordStart{
      .screenSizePx = world.screenSizePx(), .safeAreaPx = world.safeAreaPx(), .store = session.store().entries()};
}

std::string fieldText(const engine::Event& event, std::string_view key) {
  const engine::EventValue* value = event.field(key);
  // A missing field and one that is not a string both give an empty text.
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string();
}

}  // namespace

// The session must outlive the recorder, which keeps a pointer to it. file_ has to be made before
// writer_, which takes folder by move.
SessionRecorder::SessionRecorder(GameSession& session, ReplayFolder folder, std::ostream& err)
    : session_(&session),
      err_(&err),
      recording_(recordHeader(session.options(), startOf(session)), session.world().screenSizePx(),
                 session.world().safeAreaPx()),
      file_(folder.newFile(std::chrono::system_clock::now())),
      writer_(std::move(folder)) {
  listener_ = session.world().events().subscribe([this](const engine::Event& e) { onEvent(e); });
  session.pump().recordFrames([this](const engine::FrameInput& input, std::int64_t realMicroseconds) {
    engine::World& world = session_->world();
    recording_.addFrame(input.touches, realMicroseconds, world.screenSizePx(), world.safeAreaPx());
  });
}

SessionRecorder::~SessionRecorder() {
  // Both callbacks hold this, so they are taken back before the members go.
  session_->pump().recordFrames({});
  session_->world().events().unsubscribe(listener_);
}

void SessionRecorder::onEvent(const engine::Event& event) {
  if (event.name == "scene") {
    // Done before the note is added, so the text handed over ends with the previous attempt.
    handOver();
    char at[32];
    std::snprintf(at, sizeof at, "%.6f", recording_.seconds());
    std::string mark = "attempt " + std::to_string(++attempts_) + " at " + at + " s: scene " + fieldText(event, "name");
    if (fieldText(event, "name") == game::scenes::kJoc) {
      const engine::PrefStore& store = session_->store();
      mark += ", map " + std::to_string(store.getInt(game::keys::kMapa)) + " level " +
              std::to_string(store.getInt(game::keys::kLevel));
    }
    recording_.note(mark);
  } else if (event.name == "outcome") {
    const std::string kind = fieldText(event, "kind");
    if (kind == "offer") return;  // a second life offered: the attempt goes on
    recording_.note("outcome " + kind);
    handOver();
  }
}

void SessionRecorder::handOver() {
  sayFailure();
  // Judged by frames alone, so a note with no new frame waits for a later hand-over.
  if (recording_.frameCount() == framesWritten_) return;
  framesWritten_ = recording_.frameCount();
  writer_.write(file_, recording_.text());
}

void SessionRecorder::write() {
  handOver();
  writer_.wait();
  sayFailure();
}

void SessionRecorder::sayFailure() {
  const std::string failure = writer_.takeFailure();
  // Said once for each recorder; takeFailure has already cleared the reason, so later ones are
  // dropped.
  if (failure.empty() || saidFailure_) return;
  saidFailure_ = true;
  *err_ << "germflick: the session's record cannot be kept: " << failure << "\n";
}

}  // namespace app
