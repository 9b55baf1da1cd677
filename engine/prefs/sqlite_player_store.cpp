#include "engine/prefs/sqlite_player_store.h"

#include <string>

#include "engine/prefs/sqlite_pref_store.h"

namespace engine {

std::unique_ptr<PrefStore> openSqlitePlayerStore(const std::filesystem::path& path, const PrefReport& report) {
  OpenReport opening;
  std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::open(path, opening);
  if (!store) {
    if (report) {
      report("cannot open the preference store " + path.string() +
             (opening.message.empty() ? "" : ": " + opening.message));
    }
    return nullptr;
  }
  if (report && (opening.outcome == OpenOutcome::Salvaged || opening.outcome == OpenOutcome::RestoredFromBackup ||
                 opening.outcome == OpenOutcome::StartedEmpty)) {
    report(opening.message);
  }
  return store;
}

}  // namespace engine
