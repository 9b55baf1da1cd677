/*
 * Turns a state name and the seconds spent in it into a carousel pose, and wraps that in Animator
 * states. Each state's pose function calls skinPose, which picks one of three motion curves, and
 * writes the result over the resting placement. Poses are absolute, so nothing accumulates between
 * frames or carries over from the previous state.
 */
#include "content/menu/skin_animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/scene_object.h"

namespace content {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// Turns made while sliding across, degrees.
constexpr float kSlideSpinDegrees = 300;
/// Size of a skin at the far end of a slide.
constexpr float kFarScale = 0.65f;

// Share of the state that has passed, clamped so that late calls hold the end pose. The length
// must not be zero; the zero-length rest state never gets here.
float progress(double seconds, double lengthSeconds) {
  return static_cast<float>(std::clamp(seconds / lengthSeconds, 0.0, 1.0));
}

/// Speeds up from rest to the far side; `side` -1 left, +1 right.
SkinPose leaving(double seconds, float side) {
  const float u = progress(seconds, kSkinLeaveSeconds);
  // Squaring makes the start slow: halfway through, e is 0.25, so the skin has moved 7 of its 28
  // units and turned 75 of 300 degrees.
  const float e = u * u;
  return {.slide = side * kSkinSlide * e,
          .lift = 1.5f * std::sin(kPi * u),
          .spinDegrees = -side * kSlideSpinDegrees * e,
          .scale = engine::Vec3{1.0f - (1.0f - kFarScale) * e}};
}

/// Comes in from side `side` and slows down to rest.
SkinPose arriving(double seconds, float side) {
  const float u = progress(seconds, kSkinArriveSeconds);
  // The remaining distance falls with the cube, from 1 to 0: halfway through only 0.125 is left,
  // 3.5 units from rest.
  const float away = (1.0f - u) * (1.0f - u) * (1.0f - u);
  return {.slide = side * kSkinSlide * away,
          .lift = 0,
          .spinDegrees = side * kSlideSpinDegrees * away,
          .scale = engine::Vec3{1.0f - (1.0f - kFarScale) * away}};
}

/// Two squash-and-stretch bounces that die away to rest.
SkinPose settling(double seconds) {
  const float u = progress(seconds, kSkinSettleSeconds);
  // The fade reaches zero at u = 1, so lift and squash both end exactly at rest.
  const float fade = (1.0f - u) * (1.0f - u);
  // Positive squash widens x and z and flattens y; negative stretches. The sine runs through two
  // full cycles, the first peak coming at u = 0.125 with about 0.23.
  const float squash = 0.3f * fade * std::sin(4 * kPi * u);
  return {.slide = 0,
          .lift = 1.2f * fade * std::fabs(std::sin(2 * kPi * u)),
          .spinDegrees = 0,
          .scale = {1 + squash, 1 - squash, 1 + squash}};
}

}  // namespace

SkinPose skinPose(std::string_view state, double seconds) {
  if (state == kSkinLeaveLeftState) return leaving(seconds, -1);
  if (state == kSkinLeaveRightState) return leaving(seconds, +1);
  if (state == kSkinArriveRightState) return arriving(seconds, +1);
  if (state == kSkinArriveLeftState) return arriving(seconds, -1);
  if (state == kSkinSettleState) return settling(seconds);
  return {};
}

std::vector<engine::AnimationState> skinCarouselStates(engine::Vec3 position, engine::Quat rotation) {
  auto state = [position, rotation](const char* name, double lengthSeconds) {
    return engine::AnimationState{
        .name = name,
        .lengthSeconds = lengthSeconds,
        .loop = false,
        .pose = [position, rotation, name = std::string(name)](engine::SceneObject& skin, double seconds) {
          const SkinPose pose = skinPose(name, seconds);
          engine::Transform& t = skin.transform();
          // The slide is added to the position unrotated, so its sign keeps its meaning on a root
          // that is turned round. The spin is multiplied on the right of the resting rotation,
          // which makes it act about the skin's own y.
          t.setLocalPosition(position + engine::Vec3{pose.slide, pose.lift, 0});
          t.setLocalRotation(rotation * engine::axisAngleDegrees({0, 1, 0}, pose.spinDegrees));
          t.setLocalScale(pose.scale);
        }};
  };
  return {state(kSkinRestState, 0),
          state(kSkinLeaveLeftState, kSkinLeaveSeconds),
          state(kSkinArriveRightState, kSkinArriveSeconds),
          state(kSkinLeaveRightState, kSkinLeaveSeconds),
          state(kSkinArriveLeftState, kSkinArriveSeconds),
          state(kSkinSettleState, kSkinSettleSeconds)};
}

}  // namespace content
