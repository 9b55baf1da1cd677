/*
 * Builds the body of a vehicle's cabin as scene objects under a given root: six solid slabs around
 * the interior, a trigger box slightly larger than it, and the seats. addCabinBody() puts these
 * together from a Cabin and a list of places, while window rows and wall panels are added
 * separately by the vehicle. The cabin's low and high corners are the inner faces of the shell,
 * and the other parts are measured from them.
 */
#include "content/vehicles/cabin.h"

#include "content/palette.h"
#include "content/shapes.h"
#include "engine/physics/collider.h"
#include "game/state/tags.h"

namespace content {

namespace {

using engine::Vec3;

// The gap between the wall and the near face of a window pane, which keeps the two surfaces from
// coinciding.
constexpr float kPaneInset = 0.2f;
constexpr float kPaneThickness = 0.3f;

/// +1 for a wall on the +z side of the cabin (its inside faces -z), -1 for the other.
float insideOf(float wallZ) {
  // Only the sign of z is looked at, so the side walls must lie on either side of z = 0.
  return wallZ > 0 ? -1.0f : 1.0f;
}

}  // namespace

engine::SceneObject& addShell(engine::SceneObject& root, const Cabin& cabin) {
  engine::SceneObject& shell = root.createChild("casco");
  const Vec3 lo = cabin.low;
  const Vec3 hi = cabin.high;
  const float t = cabin.thickness;
  // The floor and ceiling reach the outer edges, the side walls fit between them, and the front
  // and back fit between the side walls. The slabs therefore meet without overlapping, and the
  // thickness grows outwards, leaving the interior unchanged.
  addSolidSpan(shell, "suelo", {lo.x - t, lo.y - t, lo.z - t}, {hi.x + t, lo.y, hi.z + t}, cabin.floor);
  addSolidSpan(shell, "techo", {lo.x - t, hi.y, lo.z - t}, {hi.x + t, hi.y + t, hi.z + t}, cabin.ceiling);
  addSolidSpan(shell, "paredIzquierda", {lo.x - t, lo.y, hi.z}, {hi.x + t, hi.y, hi.z + t}, cabin.walls);
  addSolidSpan(shell, "paredDerecha", {lo.x - t, lo.y, lo.z - t}, {hi.x + t, hi.y, lo.z}, cabin.walls);
  addSolidSpan(shell, "frente", {lo.x - t, lo.y, lo.z}, {lo.x, hi.y, hi.z}, cabin.walls);
  addSolidSpan(shell, "fondo", {hi.x, lo.y, lo.z}, {hi.x + t, hi.y, hi.z}, cabin.walls);
  return shell;
}

engine::SceneObject& addBounds(engine::SceneObject& root, const Cabin& cabin) {
  engine::SceneObject& bounds = root.createChild("limite");
  bounds.setTag(game::tags::kLimite);
  // The trigger reaches 1 past the inner faces on every side, so something resting against a wall
  // or the floor is still within it.
  const Vec3 lo = cabin.low - Vec3{1, 1, 1};
  const Vec3 hi = cabin.high + Vec3{1, 1, 1};
  bounds.transform().setLocalPosition((lo + hi) * 0.5f);
  bounds.add<engine::BoxCollider>(engine::BoxColliderDef{.size = hi - lo, .trigger = true});
  return bounds;
}

// The seat's origin is on top of its cushion, with +z towards the front. The parts below are
// placed in that local frame, so they follow the place's position and rotation.
engine::SceneObject& addSeat(engine::SceneObject& parent, std::string name, const game::controlPosicion& place,
                             float floorY, const SeatStyle& style) {
  engine::SceneObject& seat = parent.createChild(std::move(name));
  seat.transform().setLocalPosition({place.getsetPX(), place.getsetPY(), place.getsetPZ()});
  seat.transform().setLocalRotation(engine::eulerDegrees(place.getsetRX(), place.getsetRY(), place.getsetRZ()));
  const float w = style.width;
  const float d = style.depth;
  constexpr float kCushion = 3;
  constexpr float kBack = 1.5f;
  const float cushionFront = d - kSeatBackOffset;
  addSolidBox(seat, "cojin", {0, -kCushion * 0.5f, cushionFront - d * 0.5f}, {w, kCushion, d}, style.cushion);
  // The backrest starts at the cushion's underside and ends at backHeight: with a height of 13 it
  // is 16 tall around y 5, so from -3 to 13.
  addSolidBox(seat, "respaldo", {0, (style.backHeight - kCushion) * 0.5f, -kSeatBackOffset - kBack * 0.5f},
              {w, style.backHeight + kCushion, kBack}, style.back);
  if (style.headrestCover) {
    // The cover is 0.2 thick and starts 0.02 in front of the backrest, so the two faces do not
    // coincide.
    addPart(seat, "funda", engine::ShapeKind::Box, {0, style.backHeight - 2, -kSeatBackOffset + 0.12f},
            {w * 0.7f, 3.5f, 0.2f}, palette::kWhite);
  }
  // Brings the floor into the seat's own frame; this holds while the seat is only turned about y.
  // For a seat at y -26.5 over a floor at -40, the floor is at -13.5 and the base is 10.5 tall.
  const float floorLocal = floorY - place.getsetPY();
  const float baseHeight = -kCushion - floorLocal;
  if (baseHeight > 0.2f) {
    addSolidBox(seat, "pie", {0, floorLocal + baseHeight * 0.5f, cushionFront - d * 0.5f},
                {w * 0.5f, baseHeight, d * 0.5f}, style.frame);
  }
  // Feet hang kSeatedFeetDrop below the seat. Where the floor is more than 0.5 lower than that, a
  // box fills the gap so that they have something to rest on.
  const float stepHeight = -kSeatedFeetDrop - floorLocal;
  if (stepHeight > 0.5f) {
    addSolidBox(seat, "reposapies", {0, floorLocal + stepHeight * 0.5f, cushionFront + 3.5f}, {w, stepHeight, 7},
                style.frame);
  }
  return seat;
}

void addWindowRow(engine::SceneObject& parent, const std::string& name, float wallZ, float fromX, float toX, float lowY,
                  float highY, int count, engine::Colour glass) {
  if (count <= 0) return;
  // From -140 to 140 with 8 panes the pitch is 35: the first pane is centred at -122.5 and is 30.1
  // wide, leaving 4.9 of wall between panes.
  const float pitch = (toX - fromX) / static_cast<float>(count);
  const float z = wallZ + insideOf(wallZ) * (kPaneInset + kPaneThickness * 0.5f);
  for (int i = 0; i < count; ++i) {
    const float x = fromX + pitch * (static_cast<float>(i) + 0.5f);
    addPart(parent, name + std::to_string(i), engine::ShapeKind::Box, {x, (lowY + highY) * 0.5f, z},
            {pitch * 0.86f, highY - lowY, kPaneThickness}, glass);
  }
}

void addWallPanel(engine::SceneObject& parent, std::string name, float wallZ, float centreX, float lowY, float highY,
                  float width, engine::Colour colour) {
  const float z = wallZ + insideOf(wallZ) * (kPaneInset * 0.5f + 0.1f);
  addPart(parent, std::move(name), engine::ShapeKind::Box, {centreX, (lowY + highY) * 0.5f, z},
          {width, highY - lowY, 0.2f}, colour);
}

void addCabinBody(engine::SceneObject& root, const Cabin& cabin, const palette::CabinPalette& colours,
                  const std::vector<game::controlPosicion>& places, std::size_t seatCount, const SeatStyle& style) {
  addShell(root, paintedCabin(cabin, colours));
  addBounds(root, cabin);
  engine::SceneObject& seats = root.createChild("asientos");
  // Stops at the shorter of seatCount and the list, so asking for too many seats is harmless, and
  // each seat's number is its index in `places`.
  for (std::size_t i = 0; i < seatCount && i < places.size(); ++i) {
    addSeat(seats, "asiento" + std::to_string(i), places[i], cabin.low.y, style);
  }
}

}  // namespace content
