#pragma once
// The menu's skin templates, one per look of content/virus/skins.h and in its order: each copy
// stands in front of the menu camera, carries an Animator with the carousel states on its root,
// its lock look as child 0 (a padlock before a dark veil, shown until the skin is found usable),
// its unlock burst as child 1 (hidden; a ring of gold sparks that flies apart and fades when
// shown) and the look itself, enlarged and turned to face the camera, as child 2.

#include <array>
#include <cstdint>
#include <vector>

#include "content/virus/skins.h"
#include "engine/core/math.h"
#include "engine/core/scene_template.h"

namespace content {

/// Stars each skin needs, by carousel index (108 is the most a player can earn).
inline constexpr std::array<std::int32_t, kSkinCount> kSkinPrices{0, 6, 12, 20, 30, 45, 65, 90};

/// Where a menu skin rests: in front of the menu camera, a little above the screen's centre.
inline constexpr engine::Vec3 kSkinRestPosition{0, 3, 40};
/// A menu skin's root turns its own +z to the camera, which looks along world +z.
inline constexpr float kSkinRestTurnDegrees = 180;
/// How much larger than in the game scene a look is drawn in the menu.
inline constexpr float kMenuSkinScale = 3.5f;
/// How far the enlarged look's spikes reach from its centre, about.
inline constexpr float kMenuSkinReach = 6;

/// State of the burst's Animator: the sparks fly apart and fade out once.
inline constexpr const char* kBurstState = "esclat";
inline constexpr double kBurstSeconds = 0.7;

/// The menu template of skin `skin` (0..kSkinCount-1), named as the skin.
engine::SceneTemplate menuSkin(int skin);
/// The menu templates of every skin, in carousel order.
std::vector<engine::SceneTemplate> menuSkins();

}  // namespace content
