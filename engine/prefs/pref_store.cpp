/*
 * Builds the typed getters on the virtual get(), so stores share one rule for absent and
 * mismatched keys.
 */
#include "engine/prefs/pref_store.h"

namespace engine {
namespace {

template <typename Number>
Number valueOr0(const std::optional<PrefValue>& value) {
  // get_if gives null for the other type: nothing is converted.
  const Number* number = value ? std::get_if<Number>(&*value) : nullptr;
  return number ? *number : Number{};
}

}  // namespace

std::int32_t PrefStore::getInt(std::string_view key) const {
  return valueOr0<std::int32_t>(get(key));
}

float PrefStore::getFloat(std::string_view key) const {
  return valueOr0<float>(get(key));
}

}  // namespace engine
