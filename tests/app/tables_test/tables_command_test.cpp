/*
 * Runs the two table commands on a string stream and cuts what they print into lines, one JSON
 * object to a line. A few lines are compared whole, which fixes field order, nulls and number
 * format; the rest are checked field by field, because a line's position has to agree with its id
 * or index. The expected seats come from the game's own control classes, so the command is held to
 * what those return.
 */
#include "app/tables_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/arg_reader.h"
#include "game/level/controlAvion.h"
#include "game/level/controlBus.h"
#include "game/level/controlMetro.h"

namespace app {
namespace {

// A final newline adds no empty entry, so the size is the number of printed rows either way.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The text after `"name":` up to the next comma or closing brace.
std::string fieldText(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return "<missing>";
  const std::size_t from = at + key.size();
  // The cut knows no nesting: an id keeps its quotes, and an array such as [4,12] would come back
  // as "[4", so this suits plain values only.
  return line.substr(from, line.find_first_of(",}", from) - from);
}

TEST(TablesCommand, LevelsPrintsOneObjectPerLevelInTableOrder) {
  std::ostringstream out;
  EXPECT_EQ(runLevelsCommand(out), 0);
  const std::vector<std::string> lines = linesOf(out.str());
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[0],
            R"({"id":"0-1","Infectado1":1,"Tiempo1":60,"Estrella1":3,"Infectado2":1,"Tiempo2":60,"Estrella2":3,)"
            R"("Infectado3":1,"Tiempo3":60,"Estrella3":3,"Pargela":null,"Mascara":null})");
  EXPECT_EQ(lines[1],
            R"({"id":"1-1","Infectado1":2,"Tiempo1":60,"Estrella1":1,"Infectado2":2,"Tiempo2":40,"Estrella2":2,)"
            R"("Infectado3":3,"Tiempo3":30,"Estrella3":3,"Pargela":[4,12,16,17,13],"Mascara":[0,0,0,0,0]})");
  EXPECT_EQ(lines[36],
            R"({"id":"3-12","Infectado1":1,"Tiempo1":60,"Estrella1":1,"Infectado2":1,"Tiempo2":60,"Estrella2":2,)"
            R"("Infectado3":1,"Tiempo3":60,"Estrella3":3,"Pargela":[10],"Mascara":[0]})");
  EXPECT_THAT(lines[31], ::testing::HasSubstr(R"("id":"3-7","Infectado1":8,"Tiempo1":60,"Estrella1":110,)"));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Row 0 is the lone level 0-1; after it come three maps of twelve. Row 31 gives 30 / 12 + 1 =
    // 3 and 30 % 12 + 1 = 7, so 3-7, and the last row, 36, gives 3-12.
    const int mapa = i == 0 ? 0 : static_cast<int>((i - 1) / 12 + 1);
    const int nivel = i == 0 ? 1 : static_cast<int>((i - 1) % 12 + 1);
    std::string id(1, '"');  // built a piece at a time: GCC 12 warns falsely (-Wrestrict) on "…" + text
    id.append(std::to_string(mapa)).append(1, '-').append(std::to_string(nivel)).append(1, '"');
    EXPECT_EQ(fieldText(lines[i], "id"), id);
  }
}

TEST(TablesCommand, SeatsPrintEveryPlaceWithFloatsThatReadBackExactly) {
  struct Case {
    const char* vehicle;
    std::vector<game::controlPosicion> places;
  };
  const Case cases[] = {{"bus", game::controlBus().posicionBus()},
                        {"plane", game::controlAvion().posicionAvion()},
                        {"metro", game::controlMetro().posicionMetro()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vehicle);
    std::ostringstream out;
    EXPECT_EQ(runSeatsCommand(c.vehicle, out), 0);
    const std::vector<std::string> lines = linesOf(out.str());
    // Stops on a count mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(lines.size(), c.places.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(fieldText(lines[i], "index"), std::to_string(i));
      const game::controlPosicion& p = c.places[i];
      const float want[] = {p.getsetPX(), p.getsetPY(), p.getsetPZ(), p.getsetRX(), p.getsetRY(), p.getsetRZ()};
      const char* names[] = {"PX", "PY", "PZ", "RX", "RY", "RZ"};
      for (int f = 0; f < 6; ++f) {
        const std::string text = fieldText(lines[i], names[f]);
        // Equality is exact, with no tolerance: text rounded too short would read back as a
        // different float and fail.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), want[f]) << i << " " << names[f] << " " << text;
      }
    }
  }
}

TEST(TablesCommand, SeatFloatsAreTheirShortestText) {
  struct Case {
    const char* vehicle;
    std::size_t index;
    // The whole line as printed: -102.45 without the extra digits of its float value, and a whole
    // number such as -90 without a decimal point.
    const char* line;
  };
  for (const Case c : {
           Case{"bus", 0, R"({"index":0,"PX":-102.45,"PY":-17.96,"PZ":28.64,"RX":0,"RY":-90,"RZ":0})"},
           Case{"bus", 11, R"({"index":11,"PX":-48.3,"PY":-24.52,"PZ":13.952,"RX":0,"RY":90,"RZ":0})"},
           Case{"plane", 216, R"({"index":216,"PX":532.71,"PY":-34.8,"PZ":-7.77,"RX":0,"RY":90,"RZ":0})"},
           Case{"metro", 87, R"({"index":87,"PX":-462.1,"PY":39.8,"PZ":1.4,"RX":-90,"RY":0,"RZ":181.3})"},
       }) {
    std::ostringstream out;
    runSeatsCommand(c.vehicle, out);
    const std::vector<std::string> lines = linesOf(out.str());
    ASSERT_GT(lines.size(), c.index);
    EXPECT_EQ(lines[c.index], c.line);
  }
}

TEST(TablesCommand, AnUnknownVehicleIsAUsageError) {
  // Names match by exact case, an empty one picks no default, and the throw has to come before any
  // output.
  for (const char* vehicle : {"car", "", "Bus", "tutorial"}) {
    std::ostringstream out;
    EXPECT_THROW(runSeatsCommand(vehicle, out), UsageError) << vehicle;
    EXPECT_TRUE(out.str().empty());
  }
  std::ostringstream out;
  try {
    runSeatsCommand("car", out);
  } catch (const UsageError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("bus, plane or metro"));
  }
}

}  // namespace
}  // namespace app
