#include <gtest/gtest.h>

#include "tools/solver/route_search.h"

namespace solver {
namespace {

}  // namespace
}  // namespace solver
