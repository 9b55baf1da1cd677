/*
 * Turns the game's level and seat tables into JSON text, written by hand straight to the caller's
 * stream. Levels are looked up one by one in the order the table gives, while a vehicle's seats
 * are fetched as one list and numbered by position. Two small helpers cover what plain streaming
 * does not: optional code lists and exact floats. Nothing is kept between calls.
 */
#include "app/tables_command.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/arg_reader.h"
#include "game/level/controlAvion.h"
#include "game/level/controlBus.h"
#include "game/level/controlMetro.h"
#include "game/state/controlMemoria.h"

namespace app {

namespace {

// An absent list and an empty one stay distinct: no value gives null, an empty vector gives [],
// and 3 then 7 gives [3,7].
void writeCodes(std::ostream& out, const std::optional<std::vector<std::int32_t>>& codes) {
  if (!codes) {
    out << "null";
    return;
  }
  out << '[';
  for (std::size_t i = 0; i < codes->size(); ++i) out << (i == 0 ? "" : ",") << (*codes)[i];
  out << ']';
}

std::string floatText(float value) {
  char buffer[32];
  // Without a precision argument, to_chars picks the shortest round-trip form, so 0.1f becomes 0.1
  // whatever the stream's precision or locale. It writes no terminating zero, hence the string
  // built from the range up to end.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc{}) return "null";
  return std::string(buffer, end);
}

// Matching is exact and case-sensitive, so "Bus" throws as well.
std::vector<game::controlPosicion> seatsOf(std::string_view vehicle) {
  if (vehicle == "bus") return game::controlBus().posicionBus();
  if (vehicle == "plane") return game::controlAvion().posicionAvion();
  if (vehicle == "metro") return game::controlMetro().posicionMetro();
  throw UsageError("unknown vehicle \"" + std::string(vehicle) + "\" (expected bus, plane or metro)");
}

}  // namespace

int runLevelsCommand(std::ostream& out) {
  const game::controlMemoria table;
  for (const game::LevelId& id : table.tableOrder()) {
    const std::optional<game::controlNivel> level = table.nivel(id.mapa, id.nivel);
    // An id the table lists but finds no level for gets no line, and the exit code stays 0.
    if (!level) continue;
    out << "{\"id\":\"" << game::levelIdText(id.mapa, id.nivel) << "\""
        << ",\"Infectado1\":" << level->getsetInfectado1() << ",\"Tiempo1\":" << level->getsetTiempo1()
        << ",\"Estrella1\":" << level->getsetEstrella1() << ",\"Infectado2\":" << level->getsetInfectado2()
        << ",\"Tiempo2\":" << level->getsetTiempo2() << ",\"Estrella2\":" << level->getsetEstrella2()
        << ",\"Infectado3\":" << level->getsetInfectado3() << ",\"Tiempo3\":" << level->getsetTiempo3()
        << ",\"Estrella3\":" << level->getsetEstrella3() << ",\"Pargela\":";
    writeCodes(out, level->getsetPargela());
    out << ",\"Mascara\":";
    writeCodes(out, level->getsetMascara());
    out << "}\n";
  }
  return 0;
}

int runSeatsCommand(std::string_view vehicle, std::ostream& out) {
  // Fetched before anything is written, so an unknown vehicle throws with the stream untouched.
  const std::vector<game::controlPosicion> seats = seatsOf(vehicle);
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const game::controlPosicion& p = seats[i];
    out << "{\"index\":" << i << ",\"PX\":" << floatText(p.getsetPX()) << ",\"PY\":" << floatText(p.getsetPY())
        << ",\"PZ\":" << floatText(p.getsetPZ()) << ",\"RX\":" << floatText(p.getsetRX())
        << ",\"RY\":" << floatText(p.getsetRY()) << ",\"RZ\":" << floatText(p.getsetRZ()) << "}\n";
  }
  return 0;
}

}  // namespace app
