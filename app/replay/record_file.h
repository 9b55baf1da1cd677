#pragma once
// A record: a simulator script with a header, so that `germflick sim --script FILE` with the
// header's options and `germflick replay FILE` both run it.
//   # germflick record 1
//   # sim: --scene Joc --seed 7 --size 1080x1920 --fresh --set Mapa=int:2 --set Level=int:11
//   <script commands, one a line>
// "# sim:" lines, anywhere in the file, hold every option the run needs; the store's keys at
// the start are --set options, so the run starts from the same saved progress. The window's
// recordings (session_recorder.h) and the solver's routes are written in this form.

#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_options.h"
#include "engine/core/math.h"
#include "engine/prefs/pref_value.h"
#include "engine/ui/rect_px.h"

namespace app {

/// The first line of every record this program writes and reads.
inline constexpr std::string_view kRecordFirstLine = "# germflick record 1";

/// A file that is not a record this program can read; `replay` exits with 2.
class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What the world of a run was made with: its screen and the store before the run's own writes.
struct RecordStart {
  engine::Vec2 screenSizePx{1080, 1920};  ///< whole pixels
  engine::EdgeInsetsPx safeAreaPx;
  std::vector<engine::PrefEntry> store;
};

/// The header of a record of a run set up by `options` from `start`: the first line and the
/// "# sim:" lines, each ending in a newline. The run is on an empty store (--fresh) given the
/// keys of `start`, then the options' own --set, --map and --level.
std::string recordHeader(const SimOptions& options, const RecordStart& start);

/// A record read: the options of its "# sim:" lines and its script.
struct Record {
  SimOptions options;
  std::vector<ScriptCommand> script;
};

/// Reads a whole record. Throws RecordError when its first line is not kRecordFirstLine, or an
/// option of a "# sim:" line is bad or names a file (--script, --prefs); ScriptError at the
/// first bad command.
Record readRecord(std::istream& in);

}  // namespace app
