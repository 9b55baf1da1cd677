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
inline constexpr engine::Colour kGold{0.9f, 0.7f, 0.15f, 1};
inline constexpr engine::Colour kRed{0.85f, 0.12f, 0.1f, 1};
inline constexpr engine::Colour kInfectedGreen{0.25f, 0.95f, 0.3f, 1};
inline constexpr engine::Colour kInfectedGlow{0.4f, 1.0f, 0.35f, 0.45f};
inline constexpr engine::Colour kGlass{0.55f, 0.78f, 0.92f, 0.35f};
inline constexpr engine::Colour kSkyGlass{0.62f, 0.85f, 0.98f, 0.45f};

}  // namespace content::palette
