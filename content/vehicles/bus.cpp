// The city bus (map 1). Seats follow the bus's seat list; raised rows get footrests. The bus's
// front (driver, windscreen) is at -x, where the virus starts; the doors are on the -z side.

#include <array>

#include "content/palette.h"
#include "content/people/person_model.h"
#include "content/props/props.h"
#include "content/shapes.h"
#include "content/vehicles/vehicles.h"
#include "game/level/controlBus.h"

namespace content {

namespace {

using engine::Colour;
using engine::SceneObject;
using engine::ShapeKind;
using engine::Vec3;

// The index of the last seat, not a count: seats run from 0 to 30, so busTemplate() asks for
// kLastSeat + 1, which is 31.
constexpr std::size_t kLastSeat = 30;
constexpr SeatStyle kBusSeat = paintedSeat(SeatStyle{.width = 10, .backHeight = 13}, palette::kBus);
constexpr Colour kPoleYellow{0.95f, 0.78f, 0.1f, 1};
constexpr Colour kDoor{0.3f, 0.32f, 0.36f, 1};

// The dashboard is placed from the cabin's corner, while the driver's seat, the wheel and the
// driver stand at fixed coordinates. If the cabin's front wall moves, those have to be moved by
// hand.
void addDriverArea(SceneObject& bus, const Cabin& c) {
  SceneObject& cab = bus.createChild("puestoConductor");
  addSolidSpan(cab, "salpicadero", {c.low.x, c.low.y, c.low.z}, {c.low.x + 8, -22, c.high.z}, palette::kDarkGrey);
  // This seat is not taken from the bus's seat list. Seats face their own +z, so the turn of -90
  // degrees about y points this one to -x, the front of the bus.
  const game::controlPosicion driverSeat{-160, -26.5f, 24, 0, -90, 0};
  addSeat(cab, "asientoConductor", driverSeat, c.low.y, SeatStyle{.backHeight = 16});
  // The flat disc is turned 70 degrees about z, which stands it nearly upright in front of the
  // driver.
  addPart(cab, "volante", ShapeKind::Cylinder, {-170.5f, -12, 24}, {7, 0.6f, 7}, palette::kBlack,
          engine::eulerDegrees(0, 0, 70));
  addPart(cab, "columna", ShapeKind::Cylinder, {-172.5f, -17, 24}, {1, 9, 1}, palette::kBlack,
          engine::eulerDegrees(0, 0, -20));
  SceneObject& driver = cab.createChild("conductor");
  PersonLook look{.skin = Colour{0.7f, 0.52f, 0.38f, 1},
                  .hair = Colour{0.15f, 0.1f, 0.07f, 1},
                  .top = Colour{0.55f, 0.7f, 0.88f, 1},
                  .bottom = Colour{0.12f, 0.14f, 0.25f, 1},
                  .width = 1.1f};
  // The position and the turn repeat those of driverSeat, so change both together or the driver no
  // longer sits on the seat.
  buildPerson(driver, PersonDef{.look = look, .touchable = false}, {-160, -26.5f, 24}, engine::eulerDegrees(0, -90, 0));
  addPart(cab, "parabrisas", ShapeKind::Box, {c.low.x + 0.3f, 4, 0}, {0.3f, 36, 74}, palette::kSkyGlass);
  addPart(cab, "letrero", ShapeKind::Box, {c.low.x + 0.4f, 26, 0}, {0.3f, 5, 40}, Colour{0.05f, 0.05f, 0.05f, 1});
  // The sign behind is 0.3 thick around low.x + 0.4, so its face is at low.x + 0.55. This strip is
  // 0.1 thick around low.x + 0.6 and so starts exactly there, standing out from the sign instead
  // of being buried in it.
  addPart(cab, "destino", ShapeKind::Box, {c.low.x + 0.6f, 26, 0}, {0.1f, 3, 30}, Colour{1.0f, 0.6f, 0.1f, 1});
}

void addFittings(SceneObject& bus, const Cabin& c) {
  SceneObject& fittings = bus.createChild("accesorios");
  const float poleLength = c.high.y - c.low.y;
  // Poles are centred halfway between floor and ceiling with the full height as their length, so
  // they touch both. The y of 0 in the table below is not used.
  const float poleY = (c.high.y + c.low.y) * 0.5f;
  constexpr std::array<Vec3, 6> kPoles{Vec3{-128, 0, 14},   Vec3{-128, 0, -14}, Vec3{12.5f, 0, 34},
                                       Vec3{12.5f, 0, -34}, Vec3{114, 0, -34},  Vec3{-56, 0, -34}};
  int n = 0;
  for (const Vec3& p : kPoles) {
    addSolidPole(fittings, "barra" + std::to_string(n++), {p.x, poleY, p.z}, 0.7f, poleLength, kPoleYellow);
  }
  // A pole's length runs along y; this quarter turn about z lays the handrails along the bus.
  const engine::Quat alongX = engine::eulerDegrees(0, 0, 90);
  for (float z : {14.0f, -14.0f}) {
    const std::string side = z > 0 ? "Izquierda" : "Derecha";
    addSolidPole(fittings, "pasamanos" + side, {0, 27, z}, 0.6f, 280, kPoleYellow, alongX);
    for (int i = 0; i < 8; ++i) {
      // Eight brackets 40 apart run from x -140 to 140, the same 280 that the rail spans, so the
      // first and the last sit at its ends.
      const float x = -140 + 40 * static_cast<float>(i);
      addPart(fittings, "soporte" + side + std::to_string(i), ShapeKind::Cylinder, {x, 29.5f, z}, {0.5f, 5, 0.5f},
              palette::kSteel);
      addPart(fittings, "asa" + side + std::to_string(i), ShapeKind::Box, {x + 20, 24.5f, z}, {0.4f, 4, 2.2f},
              palette::kDarkGrey);
    }
  }
  addWindowRow(fittings, "ventanaIzquierda", c.high.z, -140, 140, -12, 20, 8, palette::kGlass);
  // The windows on the door side are split to leave room for the middle door. That door is 26 wide
  // around x 10, so it covers -3 to 23, between the rows that end at -12 and start again at 32.
  // The front door covers -161 to -143, short of the first row's start at -138.
  addWindowRow(fittings, "ventanaDerechaDelante", c.low.z, -138, -12, -12, 20, 3, palette::kGlass);
  addWindowRow(fittings, "ventanaDerechaDetras", c.low.z, 32, 140, -12, 20, 3, palette::kGlass);
  addPart(fittings, "lunaTrasera", ShapeKind::Box, {c.high.x - 0.3f, 6, 0}, {0.3f, 20, 60}, palette::kGlass);
  addWallPanel(fittings, "puertaDelantera", c.low.z, -152, c.low.y, 22, 18, kDoor);
  addWallPanel(fittings, "cristalPuertaDelantera", c.low.z, -152, -20, 18, 14, palette::kSkyGlass);
  addWallPanel(fittings, "puertaCentral", c.low.z, 10, c.low.y, 22, 26, kDoor);
  addWallPanel(fittings, "cristalPuertaCentral", c.low.z, 10, -20, 18, 22, palette::kSkyGlass);
  // Raised by half its thickness, the strip rests on the floor with its top 0.1 above it; flush
  // with the floor, the two surfaces would compete when drawn. The aisle strip below does the same
  // with 0.04 and 0.08.
  addPart(fittings, "franjaPuerta", ShapeKind::Box, {10, c.low.y + 0.05f, c.low.z + 5}, {26, 0.1f, 10},
          palette::kYellow);
  addPart(fittings, "pasillo", ShapeKind::Box, {-10, c.low.y + 0.04f, -3}, {300, 0.08f, 12}, palette::kBus.aisle);
  for (int i = 0; i < 6; ++i) {
    // Lamps are 30 long and 50 apart, centred from x -125 to 125, which leaves gaps of 20 between
    // them.
    addPart(fittings, "luz" + std::to_string(i), ShapeKind::Box,
            {-125 + 50 * static_cast<float>(i), c.high.y - 0.2f, 0}, {30, 0.3f, 5}, palette::kLamp);
  }
  addPart(fittings, "anuncio", ShapeKind::Box, {c.high.x - 0.4f, 24, 0}, {0.3f, 6, 50}, Colour{0.9f, 0.3f, 0.4f, 1});
}

void addCircles(SceneObject& bus) {
  SceneObject& circles = bus.createChild("circulos");
  // The circles share z -3, the centre line of the aisle strip, and get lower towards the back,
  // from y 6 to -2.
  constexpr std::array<Vec3, 4> kAt{Vec3{-120, 6, -3}, Vec3{-75, 2, -3}, Vec3{-20, 0, -3}, Vec3{45, -2, -3}};
  int n = 0;
  for (const Vec3& at : kAt) addRespawnCircle(circles, "circulo" + std::to_string(n++), at);
}

}  // namespace

// Nothing is built until `build` is called with a root. Each helper hangs its objects under its
// own named child of that root, and the seats, the driver's area and the fittings all measure from
// the same kBusCabin, so a change to its corners reaches them together.
engine::SceneTemplate busTemplate() {
  return engine::SceneTemplate{.name = "autobus", .build = [](SceneObject& bus) {
                                 const Cabin& cabin = kBusCabin;
                                 addCabinBody(bus, cabin, palette::kBus, game::controlBus().posicionBus(),
                                              kLastSeat + 1, kBusSeat);
                                 addDriverArea(bus, cabin);
                                 addFittings(bus, cabin);
                                 addCircles(bus);
                               }};
}

}  // namespace content
