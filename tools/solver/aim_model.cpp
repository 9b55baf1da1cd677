#include "tools/solver/aim_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/virus/virus_rig.h"
#include "engine/core/world.h"
#include "game/play/controlJuego.h"

namespace solver {

namespace {

using game::controlJuego;

constexpr float kTick = static_cast<float>(engine::World::physicsStepSeconds());
constexpr int kMostTicks = static_cast<int>(kFlightLimitSeconds / engine::World::physicsStepSeconds());

float degrees(float radians) {
  return radians * 180.0f / std::numbers::pi_v<float>;
}

/// The turn of the AIM slider about the vertical, as the game turns the rig.
engine::Quat aimTurn(float aimDegrees) {
  return engine::eulerDegrees(0, aimDegrees, 0);
}

/// The heading of a horizontal direction, in the slider's degrees.
float headingOf(engine::Vec3 direction) {
  return degrees(std::atan2(-direction.z, direction.x));
}

float distanceToSegment(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

/// Forces from one to the most a centred drag gives, in tenths.
std::vector<float> forces() {
  std::vector<float> all;
  for (int tenths = 10; tenths <= static_cast<int>(kMostForce * 10); ++tenths)
    all.push_back(static_cast<float>(tenths) / 10.0f);
  return all;
}

/// How much further or shorter than a still path a wind may carry a throw, in units.
constexpr float kWindSlack = 12;

/// Whether a path of this force could come within `slack` of the head's height and distance at
/// once, by the rise and fall alone (which no wind changes): a cheap test before the whole path.
bool mayReach(engine::Vec3 from, const Target& target, engine::Vec3 aimPoint, float force, float sideways,
              float slack) {
  const float shift = aimPoint.y - (target.head.a.y + target.head.b.y) * 0.5f;
  const float low = std::min(target.head.a.y, target.head.b.y) + shift - slack - from.y;
  const float high = std::max(target.head.a.y, target.head.b.y) + shift + slack - from.y;
  const float distance = glm::length(engine::Vec3{aimPoint.x - from.x, 0, aimPoint.z - from.z});
  const float up = force * controlJuego::kSpeedPerForce;
  for (int tick = 1; tick <= kMostTicks; ++tick) {
    // The still flight of the game's own aiming dots: only the sideways wind is left out.
    const engine::Vec3 offset = controlJuego::flightOffset(force, sideways, tick);
    const float height = offset.y;
    if (height<low&& static_cast<float>(tick) * controlJuego::kFallPerTick> up) return false;  // fallen below it
    if (height >= low && height <= high && std::fabs(std::hypot(offset.x, offset.z) - distance) <= slack) return true;
  }
  return false;
}

}  // namespace

FlightPath::FlightPath(engine::Vec3 from, float aimDegrees, float force, float sideways,
                       const std::vector<WindZone>& winds)
    : at_(from),
      turn_(aimTurn(aimDegrees)),
      speed_(force * controlJuego::kSpeedPerForce, force * controlJuego::kSpeedPerForce,
             sideways * controlJuego::kSpeedPerSideways),
      winds_(&winds) {}

engine::Vec3 FlightPath::next() {
  speed_.y -= controlJuego::kFallPerTick;
  for (const WindZone& wind : *winds_) {
    if (wind.touches(at_, content::kVirusTriggerRadius)) speed_.z += wind.push();
  }
  at_ += turn_ * (speed_ * kTick);
  return at_;
}

float aimTowards(engine::Vec3 from, engine::Vec3 to, float force, float sideways) {
  const engine::Vec3 along{force * controlJuego::kSpeedPerForce, 0, sideways * controlJuego::kSpeedPerSideways};
  const float wanted = headingOf(to - from);
  float aim = wanted - headingOf(along);
  while (aim > 180) aim -= 360;
  while (aim < -180) aim += 360;
  return aim;
}

std::vector<AimProposal> aimAt(engine::Vec3 from, const Target& target, engine::Vec3 velocity, double waitSeconds,
                               const std::vector<WindZone>& winds, int most) {
  static constexpr float kSideways[] = {0, 2, -2, 4, -4, 6, -6, 8, -8, kMostSideways, -kMostSideways};
  const float reach = target.head.radius + content::kVirusTriggerRadius;
  const engine::Vec3 middle = (target.head.a + target.head.b) * 0.5f;
  // Aimed at the middle of the head and a little to either side of it: paths that pass a pole or
  // a seat's edge on different sides.
  const engine::Vec3 flatTo = glm::normalize(engine::Vec3{middle.x - from.x, 0, middle.z - from.z});
  const engine::Vec3 across{-flatTo.z, 0, flatTo.x};
  std::vector<std::vector<AimProposal>> byOffset;
  for (float offset : {0.0f, -0.5f * reach, 0.5f * reach}) {
    std::vector<AimProposal>& found = byOffset.emplace_back();
    for (float sideways : kSideways) {
      const engine::Vec3 centre = middle + across * offset;
      // The best path of this sideways value coming in on the way up, and on the way down: over
      // different things that may stand in the way.
      AimProposal bestRising, bestFalling;
      bestRising.miss = bestFalling.miss = reach;
      for (float force : forces()) {
        // Aimed at where the head will be when the throw gets there (walkers move meanwhile).
        engine::Vec3 aimPoint = centre;
        for (int pass = 0; pass < 2; ++pass) {
          const float speed =
              std::hypot(force * controlJuego::kSpeedPerForce, sideways * controlJuego::kSpeedPerSideways);
          const engine::Vec3 flat{aimPoint.x - from.x, 0, aimPoint.z - from.z};
          aimPoint = centre + velocity * (glm::length(flat) / speed);
        }
        const engine::Vec3 shift = aimPoint - centre;  // where the walker will have got to
        if (!mayReach(from, target, aimPoint, force, sideways, winds.empty() ? reach : reach + kWindSlack)) continue;
        float aim = aimTowards(from, aimPoint, force, sideways);
        // The wind bends the path: turn the slider by what the bend took off the heading, again.
        for (int pass = 0; pass < (winds.empty() ? 1 : 3); ++pass) {
          aim = std::round(aim * 10.0f) / 10.0f;
          if (std::fabs(aim) > kAimRangeDegrees + 10) break;
          FlightPath path(from, aim, force, sideways, winds);
          float closest = 1e9f;
          engine::Vec3 closestPoint = from;
          for (int tick = 1; tick <= kMostTicks; ++tick) {
            const engine::Vec3 p = path.next();
            const float miss = distanceToSegment(p, target.head.a + shift, target.head.b + shift);
            if (miss < closest) {
              closest = miss;
              closestPoint = p;
            }
            const bool rising =
                static_cast<float>(tick) * controlJuego::kFallPerTick < force * controlJuego::kSpeedPerForce;
            AimProposal& best = rising ? bestRising : bestFalling;
            if (miss < best.miss && std::fabs(aim) <= kAimRangeDegrees) {
              best = AimProposal{.thrown = Throw{.waitSeconds = waitSeconds,
                                                 .aimDegrees = aim,
                                                 .dragX = dragForSideways(sideways),
                                                 .dragY = dragForForce(force)},
                                 .miss = miss,
                                 .flightSeconds = static_cast<float>(tick) * kTick};
            }
            if (p.y < std::min(target.head.a.y, target.head.b.y) - reach) break;  // came down past it
          }
          const engine::Vec3 flatMiss{closestPoint.x - from.x, 0, closestPoint.z - from.z};
          if (glm::length(flatMiss) < 1) break;
          aim += aimTowards(from, aimPoint, 1, 0) - aimTowards(from, closestPoint, 1, 0);
        }
      }
      if (bestRising.miss < reach) found.push_back(bestRising);
      if (bestFalling.miss < reach) found.push_back(bestFalling);
    }
    std::sort(found.begin(), found.end(), [](const AimProposal& l, const AimProposal& r) { return l.miss < r.miss; });
  }
  // The closest paths of each aim point in turn, so that the few kept do not all take one line.
  std::vector<AimProposal> kept;
  for (std::size_t rank = 0; kept.size() < static_cast<std::size_t>(most); ++rank) {
    bool any = false;
    for (const auto& found : byOffset) {
      if (rank >= found.size() || kept.size() >= static_cast<std::size_t>(most)) continue;
      kept.push_back(found[rank]);
      any = true;
    }
    if (!any) break;
  }
  return kept;
}

}  // namespace solver
