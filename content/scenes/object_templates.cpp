/*
 * Builds the list of templates from which the level's people and props are copied. A template's
 * position in the list is its identity, so the order of the calls and the extra copies that fill
 * certain slots must stay as they are. Leg lengths for standing people come from the place tables
 * of the bus, plane and metro, measured against each cabin's floor.
 */
#include "content/scenes/object_templates.h"

#include "content/people/people.h"
#include "content/props/props.h"
#include "content/vehicles/vehicles.h"
#include "game/level/controlAvion.h"
#include "game/level/controlBus.h"
#include "game/level/controlMetro.h"
#include "game/state/tags.h"

namespace content {

namespace {

// These index the vehicles' place lists, not the template list, and the bus range includes both
// ends.
constexpr std::size_t kBusStandingFirst = 31;
constexpr std::size_t kBusStandingLast = 35;
constexpr std::size_t kPlaneEndPlace = 216;
constexpr std::size_t kPlaneAislePlace = 217;
constexpr std::size_t kMetroEndPlace = 84;
constexpr std::size_t kMetroAislePlace = 85;

/// How far a standing person's feet must reach below the places' height to stand on the floor.
float legsFor(float placeY, float floorY) {
  return placeY - floorY;
}

// One leg length serves all bus standing templates, so it is taken from the average height of
// places 31 to 35, five in all.
float busStandingLegs() {
  const std::vector<game::controlPosicion> places = game::controlBus().posicionBus();
  float sum = 0;
  for (std::size_t i = kBusStandingFirst; i <= kBusStandingLast; ++i) sum += places[i].getsetPY();
  const auto count = static_cast<float>(kBusStandingLast - kBusStandingFirst + 1);
  return legsFor(sum / count, kBusCabin.low.y);
}

}  // namespace

std::vector<engine::SceneTemplate> objectTemplates() {
  const std::vector<game::controlPosicion> plane = game::controlAvion().posicionAvion();
  const std::vector<game::controlPosicion> metro = game::controlMetro().posicionMetro();
  const float busLegs = busStandingLegs();

  std::vector<engine::SceneTemplate> out;
  out.reserve(kObjectTemplateCount);
  int variant = 0;
  // `variant` runs on across calls, so the four groups below use 0 to 75 without repeating a
  // number.
  auto passengers = [&out, &variant](int count, auto make) {
    for (int i = 0; i < count; ++i) out.push_back(make(variant++));
  };
  // Fills one slot without using up a variant number. `index` must refer to a template already in
  // the list.
  auto unusedCopyOf = [&out](std::size_t index) {
    engine::SceneTemplate copy = out[index];
    out.push_back(std::move(copy));
  };
  out.push_back(wallFan(game::tags::kVientoIzquierda));
  out.push_back(wallFan(game::tags::kVientoDerecha));
  // Slots 2 to 21, after the two fans; the copy of slot 2 then takes slot 22, so the next group
  // starts at 23.
  passengers(20, [](int v) { return seatedPassenger(v, false); });
  unusedCopyOf(2);
  passengers(14, [](int v) { return seatedPassenger(v, true); });
  unusedCopyOf(23);
  passengers(30, [busLegs](int v) { return standingPassenger(v, false, busLegs); });
  unusedCopyOf(38);
  passengers(12, [busLegs](int v) { return standingPassenger(v, true, busLegs); });
  unusedCopyOf(69);
  // Slot 82, after the copy of slot 69 in slot 81. The remaining templates end with the fumigator
  // in slot 86.
  out.push_back(flightAttendant(legsFor(plane[kPlaneAislePlace].getsetPY(), kPlaneCabin.low.y)));
  out.push_back(standingPassenger(variant++, false, legsFor(plane[kPlaneEndPlace].getsetPY(), kPlaneCabin.low.y)));
  out.push_back(standingPassenger(variant++, false, legsFor(metro[kMetroEndPlace].getsetPY(), kMetroCabin.low.y)));
  out.push_back(ticketInspector(legsFor(metro[kMetroAislePlace].getsetPY(), kMetroCabin.low.y)));
  out.push_back(ceilingFumigator());
  return out;
}

}  // namespace content
