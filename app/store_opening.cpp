#include "app/store_opening.h"

#include <stdexcept>

#include "engine/prefs/default_prefs_path.h"
#include "engine/prefs/sqlite_pref_store.h"

namespace app {

OpenedStore openStore(const std::optional<std::filesystem::path>& path, std::ostream& err) {
  const std::filesystem::path where = path ? *path : engine::defaultPrefsPath("germflick");
  engine::OpenReport report;
  std::unique_ptr<engine::SqlitePrefStore> store = engine::SqlitePrefStore::open(where, report);
  if (!store) {
    throw std::runtime_error("cannot open the preference store " + where.string() +
                             (report.message.empty() ? "" : ": " + report.message));
  }
  OpenedStore opened{.store = std::move(store), .path = where, .notice = {}};
  if (report.outcome == engine::OpenOutcome::RestoredFromBackup ||
      report.outcome == engine::OpenOutcome::StartedEmpty) {
    opened.notice = report.message;
    err << "germflick: " << report.message << "\n";
  }
  return opened;
}

}  // namespace app
