#include "tools/solver/route_search.h"

#include <gtest/gtest.h>

namespace solver {
namespace {}  // namespace
}  // namespace solver
