#pragma once
// Named colours shared by the models and widgets, as linear RGBA.

#include "engine/ui/colour.h"

namespace content::palette {

inline constexpr engine::Colour kBlack{0.02f, 0.02f, 0.03f, 1};
inline constexpr engine::Colour kWhite{0.96f, 0.96f, 0.95f, 1};
inline constexpr engine::Colour kDarkGrey{0.18f, 0.19f, 0.21f, 1};
inline constexpr engine::Colour kGrey{0.45f, 0.46f, 0.48f, 1};
inline constexpr engine::Colour kLightGrey{0.78f, 0.79f, 0.8f, 1};
inline constexpr engine::Colour kSteel{0.7f, 0.72f, 0.75f, 1};
inline constexpr engine::Colour kYellow{0.98f, 0.82f, 0.12f, 1};
inline constexpr engine::Colour kWarningYellow{1.0f, 0.78f, 0.05f, 1};
inline constexpr engine::Colour kGold{0.9f, 0.7f, 0.15f, 1};
inline constexpr engine::Colour kRed{0.85f, 0.12f, 0.1f, 1};
inline constexpr engine::Colour kInfectedGreen{0.25f, 0.95f, 0.3f, 1};
inline constexpr engine::Colour kInfectedGlow{0.4f, 1.0f, 0.35f, 0.45f};
inline constexpr engine::Colour kGlass{0.55f, 0.78f, 0.92f, 0.35f};
inline constexpr engine::Colour kSkyGlass{0.62f, 0.85f, 0.98f, 0.45f};
/// A ceiling lamp: brighter than white, so it stays bright in the shade under the ceiling.
inline constexpr engine::Colour kLamp{1.45f, 1.42f, 1.3f, 1};

/// The colours of one vehicle's cabin: each vehicle has its own, none of them grey, all light or
/// dark enough that people and the green virus stand out against them.
struct CabinPalette {
  engine::Colour floor;
  engine::Colour aisle;  ///< the strip down the middle of the floor
  engine::Colour walls;
  engine::Colour ceiling;
  engine::Colour cushion;
  engine::Colour back;
  engine::Colour seatFrame;
};

/// The city bus: warm cream and sand, a slate-blue floor, blue seats.
inline constexpr CabinPalette kBus{.floor = {0.2f, 0.24f, 0.34f, 1},
                                   .aisle = {0.28f, 0.32f, 0.44f, 1},
                                   .walls = {0.93f, 0.8f, 0.62f, 1},
                                   .ceiling = {0.98f, 0.93f, 0.8f, 1},
                                   .cushion = {0.16f, 0.3f, 0.72f, 1},
                                   .back = {0.14f, 0.26f, 0.62f, 1},
                                   .seatFrame = {0.42f, 0.36f, 0.32f, 1}};
/// The plane: cool ivory and pale blue, an indigo carpet, plum seats.
inline constexpr CabinPalette kPlane{.floor = {0.2f, 0.22f, 0.4f, 1},
                                     .aisle = {0.5f, 0.12f, 0.18f, 1},
                                     .walls = {0.9f, 0.93f, 0.98f, 1},
                                     .ceiling = {0.98f, 0.95f, 0.86f, 1},
                                     .cushion = {0.36f, 0.16f, 0.42f, 1},
                                     .back = {0.3f, 0.13f, 0.36f, 1},
                                     .seatFrame = {0.55f, 0.56f, 0.62f, 1}};
/// The metro car: sky-blue walls, a deep blue floor, orange seats.
inline constexpr CabinPalette kMetro{.floor = {0.16f, 0.2f, 0.32f, 1},
                                     .aisle = {0.22f, 0.27f, 0.4f, 1},
                                     .walls = {0.66f, 0.8f, 0.94f, 1},
                                     .ceiling = {0.8f, 0.9f, 1.0f, 1},
                                     .cushion = {0.95f, 0.45f, 0.1f, 1},
                                     .back = {0.9f, 0.4f, 0.08f, 1},
                                     .seatFrame = {0.45f, 0.5f, 0.6f, 1}};
/// The tutorial's waiting room: butter-yellow walls, a wooden floor, brown benches.
inline constexpr CabinPalette kWaitingRoom{.floor = {0.55f, 0.38f, 0.24f, 1},
                                           .aisle = {0.48f, 0.32f, 0.2f, 1},
                                           .walls = {0.96f, 0.88f, 0.64f, 1},
                                           .ceiling = {0.99f, 0.96f, 0.88f, 1},
                                           .cushion = {0.55f, 0.3f, 0.18f, 1},
                                           .back = {0.5f, 0.27f, 0.16f, 1},
                                           .seatFrame = {0.22f, 0.2f, 0.22f, 1}};

}  // namespace content::palette
