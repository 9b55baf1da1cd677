// The plane (map 2): thirty-six rows of six seats facing -x, an aisle at z 5, overhead bins over
// the outer seats, a galley at the front where the virus starts and lavatories at the back.

#include "content/palette.h"
#include "content/shapes.h"
#include "content/vehicles/vehicles.h"
#include "game/level/controlAvion.h"

namespace content {

namespace {

using engine::Colour;
using engine::SceneObject;
using engine::ShapeKind;
using engine::Vec3;

// Thirty-six rows of six. addCabinBody puts a seat on each of the first 216 places and addTrim
// divides by six to get its rows, so the seat list must hold at least that many, row after row.
constexpr std::size_t kSeatCount = 216;
// The cabin is not centred on z 0: its walls are at -52 and 62, so its middle is (-52 + 62) / 2 =
// 5.
constexpr float kAisleZ = 5;
constexpr float kBinLowY = 8;
constexpr float kBinHighY = 22;
constexpr float kBinInnerZ = 29;  ///< from the aisle's centre line to the bins' inner edge
constexpr SeatStyle kPlaneSeat =
    paintedSeat(SeatStyle{.width = 13, .backHeight = 20, .headrestCover = true}, palette::kPlane);
constexpr Colour kBin{0.94f, 0.95f, 0.99f, 1};
constexpr Colour kGalley{0.78f, 0.8f, 0.88f, 1};

// The bins run from 29 units off the aisle's centre line to the wall: z 34 to 62 on one side and
// -52 to -24 on the other, both 28 deep. Their depth follows the cabin, but their length is fixed
// here.
void addBins(SceneObject& plane, const Cabin& c) {
  SceneObject& bins = plane.createChild("maleteros");
  const float from = -560;
  const float to = 520;
  addSolidSpan(bins, "maleteroIzquierdo", {from, kBinLowY, kAisleZ + kBinInnerZ}, {to, kBinHighY, c.high.z}, kBin);
  addSolidSpan(bins, "maleteroDerecho", {from, kBinLowY, c.low.z}, {to, kBinHighY, kAisleZ - kBinInnerZ}, kBin);
  // The bins are 520 + 560 = 1080 long, which makes 27 sections of 40; the extra 20 puts each
  // strip in the middle of its section, from x -540 to 500. Moving either end needs a new count
  // here.
  for (int i = 0; i < 27; ++i) {
    const float x = from + 40 * static_cast<float>(i) + 20;
    addPart(bins, "tapaIzquierda" + std::to_string(i), ShapeKind::Box, {x, kBinLowY + 7, kAisleZ + kBinInnerZ - 0.1f},
            {0.4f, 12, 0.2f}, palette::kLightGrey);
    addPart(bins, "tapaDerecha" + std::to_string(i), ShapeKind::Box, {x, kBinLowY + 7, kAisleZ - kBinInnerZ + 0.1f},
            {0.4f, 12, 0.2f}, palette::kLightGrey);
    addPart(bins, "lucesLectura" + std::to_string(i), ShapeKind::Box, {x, kBinLowY - 0.1f, kAisleZ + kBinInnerZ + 8},
            {6, 0.2f, 3}, Colour{1, 0.95f, 0.75f, 1});
  }
}

void addGalleys(SceneObject& plane, const Cabin& c) {
  SceneObject& galleys = plane.createChild("cocinas");
  // Front: counters along both sides of the entrance area, the cockpit door between them.
  addSolidSpan(galleys, "cocinaIzquierda", {c.low.x, c.low.y, 30}, {c.low.x + 14, -10, c.high.z}, kGalley);
  addSolidSpan(galleys, "cocinaDerecha", {c.low.x, c.low.y, c.low.z}, {c.low.x + 14, -10, -20}, kGalley);
  addPart(galleys, "puertaCabina", ShapeKind::Box, {c.low.x + 0.2f, -10, kAisleZ}, {0.2f, 50, 18},
          Colour{0.55f, 0.57f, 0.6f, 1});
  addPart(galleys, "mirilla", ShapeKind::Sphere, {c.low.x + 0.4f, 2, kAisleZ}, {0.3f, 2, 2}, palette::kBlack);
  // Back: two lavatories and the rear galley wall between them.
  addSolidSpan(galleys, "aseoIzquierdo", {545, c.low.y, 30}, {c.high.x, c.high.y, c.high.z}, kGalley);
  addSolidSpan(galleys, "aseoDerecho", {545, c.low.y, c.low.z}, {c.high.x, c.high.y, -22}, kGalley);
  addPart(galleys, "senalAseoIzquierdo", ShapeKind::Box, {544.8f, 5, 40}, {0.2f, 4, 4}, Colour{0.2f, 0.7f, 0.3f, 1});
  addPart(galleys, "senalAseoDerecho", ShapeKind::Box, {544.8f, 5, -30}, {0.2f, 4, 4}, Colour{0.85f, 0.2f, 0.2f, 1});
  // Hangs in the gap between the lavatories, z -22 to 30, leaving one unit free at either side.
  addPart(galleys, "cortina", ShapeKind::Box, {c.high.x - 0.3f, -8, 4}, {0.3f, 70, 50}, Colour{0.2f, 0.3f, 0.6f, 1});
}

void addTrim(SceneObject& plane, const Cabin& c) {
  SceneObject& trim = plane.createChild("acabados");
  // Runs from x -605 to 545, where the lavatories begin. Its centre is half its thickness above
  // the floor, so it rests on it.
  addPart(trim, "moqueta", ShapeKind::Box, {-30, c.low.y + 0.04f, kAisleZ}, {1150, 0.08f, 18}, palette::kPlane.aisle);
  const std::vector<game::controlPosicion> places = game::controlAvion().posicionAvion();
  for (std::size_t row = 0; row < kSeatCount / 6; ++row) {
    // The first place of each row gives the row's x: row 2 reads place 12. The index is not
    // checked against the list's size.
    const float x = places[row * 6].getsetPX();
    for (float wallZ : {c.high.z, c.low.z}) {
      // Steps from the wall into the cabin, so the sign depends on the side. The pane, 0.3 thick,
      // then lies 0.2 to 0.5 inside the face.
      const float inside = wallZ > 0 ? -0.35f : 0.35f;
      addPart(trim, "ventanilla" + std::to_string(row) + (wallZ > 0 ? "I" : "D"), ShapeKind::Capsule,
              {x - 4, -17, wallZ + inside}, {6, 10, 0.3f}, palette::kSkyGlass);
    }
  }
  for (int i = 0; i < 12; ++i) {
    addPart(trim, "luzTecho" + std::to_string(i), ShapeKind::Box,
            {-560 + 95 * static_cast<float>(i), c.high.y - 0.2f, kAisleZ}, {70, 0.3f, 6}, palette::kLamp);
  }
}

}  // namespace

// The seat list is read when the build function runs, not when the template is made.
engine::SceneTemplate planeTemplate() {
  return engine::SceneTemplate{.name = "avion", .build = [](SceneObject& plane) {
                                 const Cabin& cabin = kPlaneCabin;
                                 addCabinBody(plane, cabin, palette::kPlane, game::controlAvion().posicionAvion(),
                                              kSeatCount, kPlaneSeat);
                                 addBins(plane, cabin);
                                 addGalleys(plane, cabin);
                                 addTrim(plane, cabin);
                               }};
}

}  // namespace content
