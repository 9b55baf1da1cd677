/*
 * Opens SQLite stores, either at once through openStore() or on a thread through StoreOpening.
 */
#include "app/store_opening.h"

#include <stdexcept>
#include <utility>

#include "engine/prefs/default_prefs_path.h"
#include "engine/prefs/sqlite_player_store.h"

namespace app {

std::filesystem::path playerStorePath() {
  return engine::defaultPrefsPath("germflick");
}

OpenedStore openStore(const std::optional<std::filesystem::path>& path, std::ostream& err) {
  const std::filesystem::path where = path ? *path : playerStorePath();
  std::string said;
  // Only the last line reported is kept. It becomes the exception's text when no store comes back,
  // and the notice when one does.
  std::unique_ptr<engine::PrefStore> store =
      engine::openSqlitePlayerStore(where, [&said](std::string_view line) { said = std::string(line); });
  if (!store) throw std::runtime_error(said);
  OpenedStore opened{.store = std::move(store), .path = where, .notice = said};
  if (!said.empty()) err << "germflick: " << said << "\n";
  return opened;
}

// The task copies the options and the path, so the caller's may go away. It reaches said_ through
// this, and said_ is declared before the future: it exists before the thread starts and is
// destroyed only after the future has waited for it.
StoreOpening::StoreOpening(const SimOptions& options, std::filesystem::path playerStore)
    : opening_(std::async(std::launch::async, [this, options, playerStore = std::move(playerStore)] {
        const PlayerStoreOpener openPlayerStore = [&playerStore](const engine::PrefReport& report) {
          return engine::openSqlitePlayerStore(playerStore, report);
        };
        return openSessionStore(options, openPlayerStore, said_);
      })) {}

SessionStore StoreOpening::take(std::ostream& err) {
  // Returns only once the task is done, so said_ can then be read without a lock. If it throws,
  // nothing is printed.
  SessionStore session = opening_.get();
  err << said_.str();
  return session;
}

}  // namespace app
