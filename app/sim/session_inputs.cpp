/*
 * Chooses the store a run works on and gathers what opening it had to say. The overload with a
 * platform only wraps its opener and calls the other, which looks at --fresh first, then --prefs,
 * then the player's own store. When either of the last two cannot be opened, a store in memory
 * takes its place.
 */
#include "app/sim/session_inputs.h"

#include "app/store_opening.h"
#include "engine/prefs/memory_pref_store.h"

#include <stdexcept>
#include <string>

namespace app {

SessionStore openSessionStore(const SimOptions& options, engine::Platform& platform, std::ostream& err) {
  return openSessionStore(
      options, [&platform](const engine::PrefReport& report) { return platform.openPlayerStore(report); }, err);
}

SessionStore openSessionStore(const SimOptions& options, const PlayerStoreOpener& openPlayerStore, std::ostream& err) {
  if (options.fresh) return {std::make_unique<engine::MemoryPrefStore>(), {}};
  if (options.prefsPath) {
    try {
      OpenedStore opened = openStore(options.prefsPath, err);
      // openStore() has already printed this notice, so it is only passed on; the failure below
      // still has to be printed.
      return {std::move(opened.store), opened.notice};
    } catch (const std::runtime_error& e) {
      // A folder, a dangling link, no permission: the game still starts, and says what it loses.
      const std::string notice = std::string(e.what()) + "; progress is kept only until this run ends";
      err << "germflick: " << notice << "\n";
      return {std::make_unique<engine::MemoryPrefStore>(), notice};
    }
  }
  SessionStore session;
  // Prints each line at once and joins them with "; " into a single notice. It refers to locals of
  // this call, so the opener must not keep it.
  const auto say = [&session, &err](std::string_view line) {
    err << "germflick: " << line << "\n";
    session.notice += session.notice.empty() ? std::string(line) : "; " + std::string(line);
  };
  session.store = openPlayerStore(say);
  if (!session.store) {
    say("progress is kept only until this run ends");
    session.store = std::make_unique<engine::MemoryPrefStore>();
  }
  return session;
}

}  // namespace app
