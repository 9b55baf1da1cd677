#pragma once
// Pieces every vehicle is made of: the shell (floor, ceiling, walls) around an interior box, the
// play-space bounds, seats that fit a seat-list place, and see-through window panes.

#include <string>
#include <vector>

#include "content/palette.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/colour.h"
#include "game/level/controlPosicion.h"

namespace content {

/// The inside of a cabin, between the inner faces of its floor, ceiling and walls.
struct Cabin {
  engine::Vec3 low{0, 0, 0};   ///< min x, the floor's top, min z
  engine::Vec3 high{0, 0, 0};  ///< max x, the ceiling's underside, max z
  float thickness = 4;         ///< of every slab of the shell
  engine::Colour floor{0.25f, 0.25f, 0.28f, 1};
  engine::Colour walls{0.85f, 0.85f, 0.82f, 1};
  engine::Colour ceiling{0.92f, 0.92f, 0.9f, 1};
};

struct SeatStyle {
  float width = 10;       ///< across the seat
  float depth = 10;       ///< of the cushion, front to back
  float backHeight = 13;  ///< top of the back above the cushion's top
  engine::Colour cushion{0.2f, 0.3f, 0.7f, 1};
  engine::Colour back{0.18f, 0.26f, 0.62f, 1};
  engine::Colour frame{0.35f, 0.36f, 0.4f, 1};
  bool headrestCover = false;  ///< a white cloth over the top of the back
};

/// How far behind a seat's place its back begins (the sitter's back rests on it).
inline constexpr float kSeatBackOffset = 3.5f;
/// How far below a seated person's origin its feet are.
inline constexpr float kSeatedFeetDrop = 10;

/// The floor, ceiling and four walls around `cabin`, solid and tagged "Mapa", under a new child
/// "casco" of `root`.
engine::SceneObject& addShell(engine::SceneObject& root, const Cabin& cabin);

/// The trigger tagged "Limite" that bounds the play space: `cabin` grown by one unit on every
/// side, so it ends inside the shell's slabs.
engine::SceneObject& addBounds(engine::SceneObject& root, const Cabin& cabin);

/// A seat whose cushion top lies at `place`'s height under its position, facing its heading:
/// cushion, back (kSeatBackOffset behind the place), a base down to `floorY`, and a footrest
/// where the sitter's feet would not reach the floor. All solid, tagged "Mapa".
engine::SceneObject& addSeat(engine::SceneObject& parent, std::string name, const game::controlPosicion& place,
                             float floorY, const SeatStyle& style);

/// `cabin` in the floor, wall and ceiling colours of `colours`.
constexpr Cabin paintedCabin(Cabin cabin, const palette::CabinPalette& colours) {
  cabin.floor = colours.floor;
  cabin.walls = colours.walls;
  cabin.ceiling = colours.ceiling;
  return cabin;
}

/// A seat style of `shape` (its sizes) in the seat colours of `colours`.
constexpr SeatStyle paintedSeat(SeatStyle shape, const palette::CabinPalette& colours) {
  shape.cushion = colours.cushion;
  shape.back = colours.back;
  shape.frame = colours.seatFrame;
  return shape;
}

/// The body every vehicle starts from: its shell in the colours of `colours`, its bounds, and a
/// seat in `style` (under a child "asientos") on each of the first `seatCount` places.
void addCabinBody(engine::SceneObject& root, const Cabin& cabin, const palette::CabinPalette& colours,
                  const std::vector<game::controlPosicion>& places, std::size_t seatCount, const SeatStyle& style);

/// A row of `count` see-through panes on the wall whose inner face is at `wallZ`, from x `fromX`
/// to `toX` and y `lowY` to `highY`, drawn just inside the face. Look only.
void addWindowRow(engine::SceneObject& parent, const std::string& name, float wallZ, float fromX, float toX, float lowY,
                  float highY, int count, engine::Colour glass);

/// A look-only panel flat against the wall whose inner face is at `wallZ` (a door, a poster).
void addWallPanel(engine::SceneObject& parent, std::string name, float wallZ, float centreX, float lowY, float highY,
                  float width, engine::Colour colour);

}  // namespace content
