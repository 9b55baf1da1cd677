#pragma once

#include <ostream>
#include <string_view>

namespace app {

/// Prints the level table in table order, one JSON object a line, with the game's field names;
/// arrays a level lacks are null. Returns the exit code (0).
int runLevelsCommand(std::ostream& out);

/// Prints the seat list of `vehicle` ("bus", "plane" or "metro"), one JSON object a line; floats
/// are the shortest text that reads back to the same 32-bit float. Throws UsageError for any
/// other vehicle. Returns the exit code (0).
int runSeatsCommand(std::string_view vehicle, std::ostream& out);

}  // namespace app
