#pragma once
// A key of one store held by a reader that asks for it every frame. The store publishes each
// write of the key into the key's cell while it holds its own lock, so a read through a slot is
// one atomic load: no hash of the key, no lock, and always the value of the latest write,
// whichever thread made it.

#include <atomic>
#include <cstdint>
#include <optional>

#include "engine/core/same_bits.h"
#include "engine/prefs/pref_value.h"

namespace engine {

/// The value of one key as its store last wrote it: a value or missing. Written by its store only;
/// any thread may read it.
class PrefCell {
 public:
  std::optional<PrefValue> load() const { return decode(bits_.load(std::memory_order_acquire)); }
  std::int32_t loadInt() const;
  float loadFloat() const;
  /// Called by the store, under its lock, with each write of the key (nullopt for a removal).
  void store(const std::optional<PrefValue>& value) { bits_.store(encode(value), std::memory_order_release); }

 private:
  // Kind in the high word, the value's bits in the low word: one load reads both together.
  static constexpr std::uint64_t kMissing = 0;
  static constexpr std::uint64_t kInt = 1;
  static constexpr std::uint64_t kFloat = 2;

  static std::uint64_t encode(const std::optional<PrefValue>& value);
  static std::optional<PrefValue> decode(std::uint64_t bits);
  static std::uint32_t valueBits(std::uint64_t bits) { return static_cast<std::uint32_t>(bits); }
  static std::uint64_t kindOf(std::uint64_t bits) { return bits >> 32; }

  std::atomic<std::uint64_t> bits_{kMissing};
};

/// Reads one key of a store without looking the key up, from any thread. Valid while the store that
/// gave it lives; a default-made slot reads as a missing key.
class PrefSlot {
 public:
  PrefSlot() = default;
  explicit PrefSlot(const PrefCell& cell) : cell_(&cell) {}

  /// The value under the key, or nullopt when the key is not stored.
  std::optional<PrefValue> get() const { return cell_ ? cell_->load() : std::nullopt; }
  /// The int under the key; 0 when the key is missing or holds a float (as PrefStore::getInt).
  std::int32_t getInt() const { return cell_ ? cell_->loadInt() : 0; }
  /// The float under the key; 0.0f when the key is missing or holds an int (as PrefStore::getFloat).
  float getFloat() const { return cell_ ? cell_->loadFloat() : 0.0f; }

 private:
  const PrefCell* cell_ = nullptr;
};

inline std::int32_t PrefCell::loadInt() const {
  const std::uint64_t bits = bits_.load(std::memory_order_acquire);
  return kindOf(bits) == kInt ? static_cast<std::int32_t>(valueBits(bits)) : 0;
}

inline float PrefCell::loadFloat() const {
  const std::uint64_t bits = bits_.load(std::memory_order_acquire);
  return kindOf(bits) == kFloat ? sameBits<float>(valueBits(bits)) : 0.0f;
}

}  // namespace engine
