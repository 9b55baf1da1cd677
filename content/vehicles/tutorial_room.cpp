// The tutorial's waiting room (map 0): one passenger on a bench straight ahead of the virus's
// start, a ring to fly through on the way, and two more rings elsewhere. The passenger is part
// of the room, so the room's root holds its body and anchor as children 0 and 1.

#include "content/palette.h"
#include "content/people/people.h"
#include "content/props/props.h"
#include "content/shapes.h"
#include "content/vehicles/vehicles.h"
#include "game/state/tags.h"

namespace content {

namespace {

using engine::Colour;
using engine::SceneObject;
using engine::ShapeKind;

constexpr SeatStyle kBench = paintedSeat(SeatStyle{.width = 10, .backHeight = 13}, palette::kWaitingRoom);
constexpr int kPassengerLook = 5;

void addDecor(SceneObject& room, const Cabin& c) {
  addWindowRow(room, "ventana", c.high.z, -10, 50, -14, 12, 3, palette::kSkyGlass);
  addWallPanel(room, "puerta", c.low.z, -5, c.low.y, 8, 16, Colour{0.45f, 0.3f, 0.2f, 1});
  addWallPanel(room, "pomo", c.low.z, 0.5f, -13, -11, 1.5f, palette::kGold);
  addWallPanel(room, "cartel", c.low.z, 32, -6, 10, 22, Colour{0.2f, 0.6f, 0.85f, 1});
  addWallPanel(room, "cartelTexto", c.low.z, 32, 0, 4, 16, palette::kWhite);
  // Turned a quarter about z, the cylinder's axis lies along x and its round face looks into the
  // room. It reaches in to x 55.55, and the hand, from 55.45 to 55.55, sits right on that face.
  addPart(room, "reloj", ShapeKind::Cylinder, {c.high.x - 0.3f, 12, -3.34f}, {6, 0.3f, 6}, palette::kWhite,
          engine::eulerDegrees(0, 0, 90));
  addPart(room, "manecilla", ShapeKind::Box, {c.high.x - 0.5f, 13, -3.34f}, {0.1f, 2.4f, 0.4f}, palette::kBlack);
  addSolidSpan(room, "papelera", {48, c.low.y, 12}, {54, c.low.y + 9, 18}, Colour{0.2f, 0.45f, 0.25f, 1});
}

}  // namespace

engine::SceneTemplate tutorialRoom() {
  return engine::SceneTemplate{
      .name = "salaTutorial", .build = [](SceneObject& room) {
        const engine::Quat heading = engine::eulerDegrees(0, kTutorialSeatHeading, 0);
        // The person is built before "sala" is created, because the room's first two children have
        // to be the body and the anchor.
        buildPerson(room,
                    PersonDef{.look = passengerLook(kPassengerLook, false), .tag = std::string(game::tags::kPargela)},
                    kTutorialSeat, heading);
        SceneObject& sala = room.createChild("sala");
        const Cabin& cabin = kTutorialCabin;
        addShell(sala, paintedCabin(cabin, palette::kWaitingRoom));
        addBounds(sala, cabin);
        SceneObject& bench = sala.createChild("banco");
        // Three seats side by side along z, at -14.34, -3.34 and 7.66. Steps of 11 leave one unit
        // between seats 10 wide, and the middle one, i = 0, falls exactly under the passenger.
        for (int i = -1; i <= 1; ++i) {
          const game::controlPosicion place{kTutorialSeat.x,
                                            kTutorialSeat.y,
                                            kTutorialSeat.z + 11.0f * static_cast<float>(i),
                                            0,
                                            kTutorialSeatHeading,
                                            0};
          // The places are at y -24, 10 above the floor at -34. That is exactly kSeatedFeetDrop,
          // so a sitter's feet just reach the floor.
          addSeat(bench, "asiento" + std::to_string(i + 1), place, cabin.low.y, kBench);
        }
        SceneObject& circles = sala.createChild("circulos");
        // Shares the passenger's z, so it lies on the straight line along x to the seat at 29.5;
        // the other two are off that line.
        addRespawnCircle(circles, "circulo0", {19.1f, 2.6f, -3.34f});
        addRespawnCircle(circles, "circulo1", {-2, 8, 12});
        addRespawnCircle(circles, "circulo2", {15, 12, -15});
        addDecor(sala, cabin);
      }};
}

// A template's position is its map number, so inserting one ahead of the others would shift every
// map after it.
std::vector<engine::SceneTemplate> vehicleTemplates() {
  return {tutorialRoom(), busTemplate(), planeTemplate(), metroTemplate()};
}

}  // namespace content
