#pragma once

#include "engine/prefs/pref_map.h"
#include "engine/prefs/pref_store.h"

namespace engine {

/// A PrefStore that lives only in memory: for tests, tools and a fallback when no file can be opened.
/// endFrame() and flush() do nothing.
class MemoryPrefStore final : public PrefStore {
 public:
  MemoryPrefStore();

  std::optional<PrefValue> get(std::string_view key) const override;
  void set(std::string_view key, PrefValue value) override;
  void remove(std::string_view key) override;
  void clear() override;
  std::vector<PrefEntry> entries() const override;
  void endFrame() override;
  void flush() override;
  void setWriteObserver(PrefWriteObserver observer) override;

 private:
  PrefMap map_;
};

}  // namespace engine
