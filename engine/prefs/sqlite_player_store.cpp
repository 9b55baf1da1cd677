#include "engine/prefs/sqlite_player_store.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>
#include <system_error>

#include "engine/prefs/memory_pref_store.h"
#include "engine/prefs/sqlite_pref_file.h"
#include "engine/prefs/sqlite_pref_store.h"

namespace engine {

namespace {

/// The rows of a store file that cannot be opened for writing, checked as an opening checks them:
/// read in place, else as the file lies on disk (a read-only folder, where SQLite cannot make its
/// lock files). Nullopt when it is no file or nothing of it reads; the file is never changed.
std::optional<std::vector<PrefEntry>> readableRows(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  for (const bool immutable : {false, true}) {
    // The opening has waited out any lock already.
    PrefFile file = openPrefFile(
        path, {.writable = false, .requireTable = true, .lockTimeout = std::chrono::milliseconds{50}, .immutable = immutable});
    if (file.fault == PrefFileFault::None) return std::move(file.entries);
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<PrefStore> openSqlitePlayerStore(const std::filesystem::path& path, const PrefReport& report) {
  OpenReport opening;
  std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::open(path, opening);
  if (!store) {
    // The opening's message names the store already.
    std::string line =
        opening.message.empty() ? "cannot open the preference store " + path.string() : opening.message;
    std::optional<std::vector<PrefEntry>> rows = readableRows(path);
    if (rows) {
      line += "; started from the " + std::to_string(rows->size()) + (rows->size() == 1 ? " value" : " values") +
              " it holds, and progress is kept only until this run ends";
    }
    if (report) report(line);
    return rows ? std::make_unique<MemoryPrefStore>(std::move(*rows)) : nullptr;
  }
  if (report && (opening.outcome == OpenOutcome::Salvaged || opening.outcome == OpenOutcome::RestoredFromBackup ||
                 opening.outcome == OpenOutcome::StartedEmpty)) {
    report(opening.message);
  }
  return store;
}

}  // namespace engine
