#pragma once
// The carousel animations of a menu skin, as functions of the seconds spent in a state, applied
// over the skin's transform around its resting placement. After "next" the shown skin leaves to
// the left and the new one comes in from the right; after "previous" the other way round. A
// skin that has arrived squashes and stretches a few times ("folti boing boing"). Leaving ends
// off screen before the controller destroys the copy; arriving and settling end at rest.

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/media/animator.h"

namespace content {

inline constexpr const char* kSkinRestState = "repos";                           ///< the default: at rest
inline constexpr const char* kSkinLeaveLeftState = "anim menu esquerra";         ///< leaving after next
inline constexpr const char* kSkinArriveRightState = "anim menu dreta";          ///< arriving after next
inline constexpr const char* kSkinLeaveRightState = "anim menu revserse dreta";  ///< leaving after previous
inline constexpr const char* kSkinArriveLeftState = "nova anim";                 ///< arriving after previous
inline constexpr const char* kSkinSettleState = "folti boing boing";             ///< played once arrived

inline constexpr double kSkinLeaveSeconds = 0.8;
inline constexpr double kSkinArriveSeconds = 1.0;
inline constexpr double kSkinSettleSeconds = 0.7;
/// How far to the side of its resting place a skin is out of view, world units.
inline constexpr float kSkinSlide = 28;

/// A skin's placement relative to its resting one.
struct SkinPose {
  float slide = 0;        ///< along world x, world units (positive: to the right on screen)
  float lift = 0;         ///< along world y, world units
  float spinDegrees = 0;  ///< about the skin's own y
  engine::Vec3 scale{1, 1, 1};
};

/// The pose after `seconds` in `state` (held at the state's end); the resting pose for the
/// rest state and for a name that is not a carousel state.
SkinPose skinPose(std::string_view state, double seconds);

/// The carousel states of a skin resting at `position` turned by `rotation` (root placement),
/// the rest state first.
std::vector<engine::AnimationState> skinCarouselStates(engine::Vec3 position, engine::Quat rotation);

}  // namespace content
