#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "app/replay/frame_recording.h"
#include "app/replay/record_writer.h"
#include "app/replay/replay_folder.h"
#include "app/sim/game_session.h"
#include "engine/core/event_stream.h"

namespace app {

/// Records a window session, so that `germflick replay` plays it again: one record file in
/// `folder` from the session's start, for the random source and the advertising stand-in carry
/// their state from one attempt to the next. An attempt starts with each scene (a comment marks
/// it, with the recording's time, for `replay --shot --at`) and ends with a level's outcome or
/// the next scene; the file is written again at each end and by write(). A write that fails is
/// said once on `err`, tried again at the next end, and the game goes on. Recording a frame appends a few bytes to
/// memory.
class SessionRecorder {
 public:
  /// Call before the session starts: the store as it is now is what the record starts from.
  /// The session and `err` outlive the recorder.
  SessionRecorder(GameSession& session, ReplayFolder folder, std::ostream& err);
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;
  ~SessionRecorder();

  /// Writes the file as it stands, unless nothing was recorded since the last write, and waits
  /// until it is written (at quit).
  void write();
  /// The file the session is recorded to (written once the first attempt ends).
  const std::filesystem::path& file() const { return file_; }
  const FrameRecording& recording() const { return recording_; }

 private:
  void onEvent(const engine::Event& event);
  /// Hands the text to the writer unless nothing was recorded since the last time.
  void handOver();
  void sayFailure();

  GameSession* session_;
  std::ostream* err_;
  FrameRecording recording_;
  std::filesystem::path file_;
  RecordWriter writer_;
  engine::EventStream::ListenerId listener_;
  std::uint64_t framesWritten_ = 0;
  int attempts_ = 0;
  bool saidFailure_ = false;
};

}  // namespace app
