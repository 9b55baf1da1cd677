/*
 * Raises the std::logic_error for handles that are dereferenced while empty.
 */
#include "engine/core/handle.h"

#include <stdexcept>

namespace engine {

void throwEmptyHandle() {
  throw std::logic_error("an empty handle was used: its object is gone or was never set");
}

}  // namespace engine
