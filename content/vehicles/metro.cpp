// The metro car (map 3): facing pairs of seats either side of a central aisle and benches along
// the walls, in six groups with door areas between them. Poles stand in the door areas beside
// the aisle; the ceiling, at y 42, carries the fumigators' spots.

#include <algorithm>
#include <array>

#include "content/palette.h"
#include "content/shapes.h"
#include "content/vehicles/vehicles.h"
#include "game/level/controlMetro.h"

namespace content {

namespace {

using engine::Colour;
using engine::SceneObject;
using engine::ShapeKind;
using engine::Vec3;

constexpr std::size_t kLastSeat = 83;
constexpr SeatStyle kMetroSeat = paintedSeat(SeatStyle{.width = 9.6f, .backHeight = 12}, palette::kMetro);
/// The x of the middle of each door area (between two groups of seats).
constexpr std::array<float, 6> kDoorAreas{-462, -365.5f, -239, -75.5f, 20, 129};
constexpr float kPoleZ = 9;
constexpr float kRailY = 34;
constexpr Colour kPole{0.78f, 0.8f, 0.84f, 1};
constexpr Colour kDoor{0.42f, 0.52f, 0.66f, 1};

void addFittings(SceneObject& metro, const Cabin& c) {
  SceneObject& fittings = metro.createChild("accesorios");
  const float poleLength = c.high.y - c.low.y;
  const float poleY = (c.high.y + c.low.y) * 0.5f;
  int n = 0;
  for (float x : kDoorAreas) {
    for (float z : {kPoleZ, -kPoleZ}) {
      addSolidPole(fittings, "barra" + std::to_string(n++), {x, poleY, z}, 0.7f, poleLength, kPole);
    }
    for (float wallZ : {c.high.z, c.low.z}) {
      const std::string side = wallZ > 0 ? "I" : "D";
      addWallPanel(fittings, "puerta" + std::to_string(n) + side, wallZ, x, c.low.y, 24, 26, kDoor);
      addWallPanel(fittings, "cristalPuerta" + std::to_string(n) + side, wallZ, x, -10, 18, 22, palette::kSkyGlass);
      addWallPanel(fittings, "bordePuerta" + std::to_string(n) + side, wallZ, x, 24, 25.5f, 28, palette::kYellow);
    }
    addPart(fittings, "franja" + std::to_string(n), ShapeKind::Box, {x, c.low.y + 0.05f, 0}, {26, 0.1f, 60},
            Colour{0.95f, 0.8f, 0.2f, 1});
  }
  const engine::Quat alongX = engine::eulerDegrees(0, 0, 90);
  const float railLength = c.high.x - c.low.x - 20;
  for (float z : {kPoleZ, -kPoleZ}) {
    addSolidPole(fittings, z > 0 ? "pasamanosIzquierdo" : "pasamanosDerecho", {(c.high.x + c.low.x) * 0.5f, kRailY, z},
                 0.6f, railLength, kPole, alongX);
  }
  // Windows between the doors, above the seats: about one pane per 22 units.
  constexpr std::array<std::array<float, 2>, 7> kSpans{
      {{-610, -476}, {-448, -380}, {-351, -253}, {-225, -90}, {-61, 6}, {34, 115}, {143, 173}}};
  int span = 0;
  for (const auto& [from, to] : kSpans) {
    const int panes = std::max(1, static_cast<int>((to - from) / 22));
    for (float wallZ : {c.high.z, c.low.z}) {
      addWindowRow(fittings, "ventana" + std::to_string(span) + (wallZ > 0 ? "I" : "D"), wallZ, from, to, -6, 24, panes,
                   palette::kGlass);
    }
    ++span;
  }
  for (int i = 0; i < 16; ++i) {
    addPart(fittings, "luz" + std::to_string(i), ShapeKind::Box,
            {-610 + 50 * static_cast<float>(i), c.high.y - 0.2f, 0}, {36, 0.3f, 4}, palette::kLamp);
  }
  addPart(fittings, "puertaPasillo", ShapeKind::Box, {c.low.x + 0.2f, 0, 0}, {0.2f, 60, 20}, kDoor);
  addPart(fittings, "puertaCabina", ShapeKind::Box, {c.high.x - 0.2f, 0, 0}, {0.2f, 60, 20}, kDoor);
  addPart(fittings, "mapaLinea", ShapeKind::Box, {c.high.x - 0.3f, 30, 18}, {0.2f, 6, 20}, Colour{0.9f, 0.9f, 0.9f, 1});
}

}  // namespace

engine::SceneTemplate metroTemplate() {
  return engine::SceneTemplate{.name = "metro", .build = [](SceneObject& metro) {
                                 const Cabin& cabin = kMetroCabin;
                                 addCabinBody(metro, cabin, palette::kMetro, game::controlMetro().posicionMetro(),
                                              kLastSeat + 1, kMetroSeat);
                                 addFittings(metro, cabin);
                               }};
}

}  // namespace content
