#include "app/sim/session_inputs.h"

#include "app/store_opening.h"
#include "engine/prefs/memory_pref_store.h"

namespace app {

SessionStore openSessionStore(const SimOptions& options, std::ostream& err) {
  if (options.fresh) return {std::make_unique<engine::MemoryPrefStore>(), {}};
  OpenedStore opened = openStore(options.prefsPath, err);
  return {std::move(opened.store), opened.notice};
}

}  // namespace app
