/*
 * Builds a level in the scene: crearMapa picks the map's row from a constant table, copies the
 * vehicle, shifts the virus and walks the level's seat codes in order. For each code, placeEntry
 * finds the range it belongs to, settles on a template index and copies that template to the place
 * the code indexes in the seat list. The ranges, the patrol ends and the seat lists must therefore
 * agree on their numbering. An entry's input is checked just before its copy, and earlier copies
 * are not undone when a check throws.
 */
#include "game/level/controlMapa.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/pref_store.h"
#include "game/level/controlAvion.h"
#include "game/level/controlBus.h"
#include "game/level/controlMetro.h"
#include "game/level/controlPosicion.h"
#include "game/level/seat_code.h"
#include "game/state/pref_keys.h"

// What each seat code places, map by map. A code is both an index into the vehicle's seat list
// and the selector of the object: a passenger drawn from a group of templates (masked or not),
// a fixed template, or a walking staff member whose patrol end is handed over in "checkPoint1"
// just before its copy, so that its creation call (inside the copy) reads its own value.

namespace game {

namespace {

/// Templates a passenger is drawn from, as half-open index ranges into `pargelas`.
struct PassengerGroup {
  std::int32_t unmaskedFirst;
  std::int32_t unmaskedEnd;
  std::int32_t maskedFirst;
  std::int32_t maskedEnd;
};

// Draws from 2-21 without a mask (20 templates) or 23-36 with one (14); indexes 22 and 37 belong
// to neither range.
constexpr PassengerGroup kFirstGroup{.unmaskedFirst = 2, .unmaskedEnd = 22, .maskedFirst = 23, .maskedEnd = 37};
constexpr PassengerGroup kSecondGroup{.unmaskedFirst = 38, .unmaskedEnd = 68, .maskedFirst = 69, .maskedEnd = 81};

enum class Placed { Passenger, Fixed, Staff };

/// Codes `first` to `last` place the same kind of object.
struct CodeRange {
  // Both ends are inclusive, unlike the template ranges above.
  std::int32_t first;
  std::int32_t last;
  Placed placed;
  // Must not be null when `placed` is Passenger, since placeEntry dereferences it.
  const PassengerGroup* group = nullptr;  ///< for passengers
  std::int32_t plantilla = 0;             ///< template index for fixed objects and staff
};

// The ranges together cover places 0-43 of posicionBus. A place added there needs a range here, or
// classify refuses its code.
constexpr std::array kBusCodes{
    CodeRange{.first = 0, .last = 30, .placed = Placed::Passenger, .group = &kFirstGroup},
    CodeRange{.first = 31, .last = 35, .placed = Placed::Passenger, .group = &kSecondGroup},
    CodeRange{.first = 36, .last = 39, .placed = Placed::Fixed, .plantilla = 0},
    CodeRange{.first = 40, .last = 43, .placed = Placed::Fixed, .plantilla = 1},
};
constexpr std::array kPlaneCodes{
    CodeRange{.first = 0, .last = 215, .placed = Placed::Passenger, .group = &kFirstGroup},
    CodeRange{.first = 216, .last = 216, .placed = Placed::Fixed, .plantilla = 83},
    CodeRange{.first = 217, .last = 232, .placed = Placed::Staff, .plantilla = 82},
};
// Code and template numbers are independent: codes 87-90 all use template 86, so `pargelas` needs
// at least 87 entries for them.
constexpr std::array kMetroCodes{
    CodeRange{.first = 0, .last = 83, .placed = Placed::Passenger, .group = &kFirstGroup},
    CodeRange{.first = 84, .last = 84, .placed = Placed::Fixed, .plantilla = 84},
    CodeRange{.first = 85, .last = 86, .placed = Placed::Staff, .plantilla = 85},
    CodeRange{.first = 87, .last = 90, .placed = Placed::Fixed, .plantilla = 86},
};

/// World x at which each walking staff member turns back, by code from the first staff code.
constexpr std::array<float, 16> kPlanePatrolEnds{-456.13f, -370.0f,  -540.0f, -398.0f, -219.6f,  -455.0f,
                                                 -191.21f, -334.58f, -41.0f,  239.7f,  -424.42f, -185.6f,
                                                 17.57f,   -369.4f,  43.55f,  465.71f};
// For codes 85 and 86, whose starts in posicionMetro are x -202.55 and 146.1.
constexpr std::array<float, 2> kMetroPatrolEnds{-268.56f, 115.4f};

enum class Vehicle { None, Bus, Plane, Metro };

// One row of kMaps. The spans only refer to the constant arrays above, which live as long as the
// program; their empty defaults suit a map without staff.
struct MapSetup {
  std::string_view name;
  // A shift from where the virus already stands, not a world position.
  engine::Vec3 virusOffset;
  Vehicle vehicle;
  std::span<const CodeRange> codes = {};
  // Subtracted from a staff code to index `patrolEnds`, so it must equal the first code of the
  // map's Staff range.
  std::int32_t firstStaffCode = 0;
  std::span<const float> patrolEnds = {};
  bool skipsCodesPastList = false;  ///< codes above the last place are skipped, not refused
};

// The position in this array is the map number, and the same number picks the vehicle from
// `mapas`, so the rows cannot be reordered on their own.
constexpr std::array<MapSetup, 4> kMaps{{
    {.name = "tutorial", .virusOffset = {-10.64f, -1.97f, -3.34f}, .vehicle = Vehicle::None, .codes = {}},
    {.name = "bus", .virusOffset = {-146.0f, 8.0f, -3.0f}, .vehicle = Vehicle::Bus, .codes = kBusCodes},
    {.name = "plane",
     .virusOffset = {-586.25f, 0.77f, 6.0f},
     .vehicle = Vehicle::Plane,
     .codes = kPlaneCodes,
     .firstStaffCode = 217,
     .patrolEnds = kPlanePatrolEnds,
     .skipsCodesPastList = true},
    {.name = "metro",
     .virusOffset = {-595.1f, 6.3f, 0.0f},
     .vehicle = Vehicle::Metro,
     .codes = kMetroCodes,
     .firstStaffCode = 85,
     .patrolEnds = kMetroPatrolEnds},
}};

std::vector<controlPosicion> seatList(Vehicle vehicle) {
  switch (vehicle) {
    case Vehicle::Bus: return controlBus().posicionBus();
    case Vehicle::Plane: return controlAvion().posicionAvion();
    case Vehicle::Metro: return controlMetro().posicionMetro();
    case Vehicle::None: break;
  }
  return {};
}

std::string entryText(const MapSetup& map, std::size_t entry, std::int32_t code) {
  return std::string(map.name) + " entry " + std::to_string(entry) + " (seat code " + std::to_string(code) + ")";
}

// Returns a reference into the constant tables, which stays valid after the call. `places` serves
// only the message: 44 places print as 0-43.
const CodeRange& classify(const MapSetup& map, std::size_t entry, std::int32_t code, std::size_t places) {
  for (const CodeRange& range : map.codes) {
    if (code >= range.first && code <= range.last) return range;
  }
  throw std::out_of_range(std::string(map.name) + " entry " + std::to_string(entry) + ": seat code " +
                          std::to_string(code) + " is not a seat of the " + std::string(map.name) + " (0-" +
                          std::to_string(places - 1) + ")");
}

// The flag is looked up by entry, the code's position in `personas`, not by the code itself. On
// the bus, `personas` {5, 36} with `mascara` {1} draws entry 0 from 23-36, and entry 1 needs no
// flag because code 36 is a fixed object.
std::int32_t drawPassenger(engine::World& world, const MapSetup& map, std::size_t entry, std::int32_t code,
                           const PassengerGroup& group, const std::optional<std::vector<std::int32_t>>& mascara) {
  if (!mascara) throw std::out_of_range(entryText(map, entry, code) + ": the level has no mask flags");
  if (entry >= mascara->size()) {
    throw std::out_of_range(entryText(map, entry, code) + ": no mask flag (the level has " +
                            std::to_string(mascara->size()) + ")");
  }
  // Only 1 means masked; 0 or another value takes the unmasked range. Each passenger makes one
  // draw, so the order of the entries affects what a given random sequence produces.
  if ((*mascara)[entry] == 1) return world.random().uniformInt(group.maskedFirst, group.maskedEnd);
  return world.random().uniformInt(group.unmaskedFirst, group.unmaskedEnd);
}

void placeEntry(engine::World& world, const MapSetup& map, const std::vector<controlPosicion>& seats,
                const std::vector<engine::SceneTemplate>& pargelas, std::size_t entry, std::int32_t code,
                const std::optional<std::vector<std::int32_t>>& mascara) {
  // On the plane a code of 233 or more places nothing. A negative code is not skipped but goes on
  // to classify, which throws, as it does for code 44 on the bus.
  if (map.skipsCodesPastList && code >= 0 && static_cast<std::size_t>(code) >= seats.size()) return;
  const CodeRange& range = classify(map, entry, code, seats.size());
  // The ranges start at 0, so classify has already refused negative codes and the cast cannot
  // wrap.
  const controlPosicion& place = seats.at(static_cast<std::size_t>(code));

  std::int32_t plantilla = range.plantilla;
  if (range.placed == Placed::Passenger) plantilla = drawPassenger(world, map, entry, code, *range.group, mascara);
  // Tested after the draw because a passenger's index is known only then; the same test covers
  // fixed objects and staff.
  if (plantilla < 0 || static_cast<std::size_t>(plantilla) >= pargelas.size()) {
    throw std::out_of_range(entryText(map, entry, code) + ": object template " + std::to_string(plantilla) +
                            " is missing (" + std::to_string(pargelas.size()) + " given)");
  }
  if (range.placed == Placed::Staff) {
    // Plane code 219 gives index 2 and the turning point -540.0, for a walker that starts at x
    // -456.4.
    const auto end = map.patrolEnds[static_cast<std::size_t>(code - map.firstStaffCode)];
    // Written after the template check, so an entry refused there leaves the stored value as it
    // was.
    world.prefs().setFloat(keys::kCheckPoint1, end);
  }
  // The seat code is attached once the copy exists, so a creation call that runs inside the copy
  // cannot read it yet.
  world
      .instantiate(pargelas[static_cast<std::size_t>(plantilla)],
                   engine::Vec3{place.getsetPX(), place.getsetPY(), place.getsetPZ()},
                   engine::eulerDegrees(place.getsetRX(), place.getsetRY(), place.getsetRZ()))
      .add<SeatCode>(code);
}

}  // namespace

void controlMapa::crearMapa(engine::World& world, std::int32_t mapa, std::int32_t /*nivel*/,
                            const std::vector<engine::SceneTemplate>& mapas,
                            const std::vector<engine::SceneTemplate>& pargelas, engine::SceneObject& virus,
                            const std::optional<std::vector<std::int32_t>>& personas,
                            const std::optional<std::vector<std::int32_t>>& mascara) const {
  if (mapa < 0 || static_cast<std::size_t>(mapa) >= kMaps.size()) return;
  const MapSetup& map = kMaps[static_cast<std::size_t>(mapa)];
  if (static_cast<std::size_t>(mapa) >= mapas.size()) {
    throw std::out_of_range("map " + std::to_string(mapa) + " (" + std::string(map.name) + "): vehicle template " +
                            std::to_string(mapa) + " is missing (" + std::to_string(mapas.size()) + " given)");
  }
  world.instantiate(mapas[static_cast<std::size_t>(mapa)]);
  // The move is relative, so a second call with the same virus would shift it again.
  virus.transform().translate(map.virusOffset, engine::Space::Self);
  if (map.vehicle == Vehicle::None) return;

  // Tested after the tutorial's return, since that map needs no seat codes. By now the vehicle is
  // placed and the virus moved. An empty list passes and adds nothing.
  if (!personas) {
    throw std::out_of_range("map " + std::to_string(mapa) + " (" + std::string(map.name) +
                            "): the level has no seat codes");
  }
  const std::vector<controlPosicion> seats = seatList(map.vehicle);
  // Entries go strictly one after another because the staff share a single stored turning point. A
  // code listed twice puts two objects at the same place.
  for (std::size_t entry = 0; entry < personas->size(); ++entry) {
    placeEntry(world, map, seats, pargelas, entry, (*personas)[entry], mascara);
  }
}

}  // namespace game
