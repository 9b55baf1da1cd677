/*
 * Builds the virus's models out of coloured solids. Each row of a constant table gives a skin its
 * colours, spike shape, spike length and extra; buildSkin reads the row, places the body, puts a
 * spike along every direction from spikeDirections, then adds the eyes, the extra and the rim
 * light. skinTemplates wraps those builds so they can run later, while buildDeadLook assembles its
 * own model without the table. Parts share one space: y is up, the face is on -x, and a live
 * skin's body is centred on the origin.
 */
#include "content/virus/skins.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <string>

#include "content/palette.h"
#include "content/shapes.h"

namespace content {

namespace {

using engine::Colour;
using engine::SceneObject;
using engine::ShapeKind;
using engine::Vec3;

constexpr float kBodyRadius = 1.0f;
constexpr float kVirusRim = 0.9f;

// The switches on these two enums have no default: a new value also needs its own case in addSpike
// or addExtra, or it adds nothing.
enum class Spikes { Knobs, Horns, Crystals, Flames, Stubs };
enum class Extra { None, Crown, Sunglasses, Pirate, Stitches, Star, Frost };

// spikeLength counts from the body's surface, not its centre. Crystals and Stubs have no separate
// point, so for them tip goes unused, and a rainbow look ignores both spike and tip.
struct SkinLook {
  std::string_view name;
  Colour body;
  Colour spike;
  Colour tip;
  Spikes spikes;
  float spikeLength;
  Extra extra;
  bool rainbow = false;  ///< each spike in its own colour
};

// A row's position is the skin number. The array's size is kSkinCount, so that constant and the
// rows have to change together: too many rows do not compile, too few leave blank looks at the
// end.
constexpr std::array<SkinLook, kSkinCount> kSkins{{
    {"verde",
     {0.3f, 0.78f, 0.25f, 1},
     {0.45f, 0.9f, 0.35f, 1},
     {0.75f, 1.0f, 0.45f, 1},
     Spikes::Knobs,
     0.45f,
     Extra::None},
    {"fuego",
     {0.85f, 0.16f, 0.08f, 1},
     {1.0f, 0.5f, 0.08f, 1},
     {1.0f, 0.88f, 0.2f, 1},
     Spikes::Flames,
     0.6f,
     Extra::None},
    {"hielo",
     {0.62f, 0.85f, 0.98f, 1},
     {0.92f, 0.97f, 1.0f, 1},
     {0.8f, 0.92f, 1.0f, 1},
     Spikes::Crystals,
     0.55f,
     Extra::Frost},
    {"rey", {0.5f, 0.22f, 0.72f, 1}, {0.9f, 0.45f, 0.75f, 1}, {1.0f, 0.7f, 0.9f, 1}, Spikes::Knobs, 0.4f, Extra::Crown},
    {"gafas",
     {0.98f, 0.85f, 0.15f, 1},
     {0.98f, 0.55f, 0.1f, 1},
     {0.95f, 0.35f, 0.1f, 1},
     Spikes::Horns,
     0.5f,
     Extra::Sunglasses},
    {"pirata",
     {0.22f, 0.22f, 0.26f, 1},
     {0.08f, 0.08f, 0.1f, 1},
     {0.6f, 0.6f, 0.62f, 1},
     Spikes::Horns,
     0.45f,
     Extra::Pirate},
    {"zombi",
     {0.48f, 0.58f, 0.42f, 1},
     {0.4f, 0.3f, 0.2f, 1},
     {0.5f, 0.38f, 0.26f, 1},
     Spikes::Stubs,
     0.3f,
     Extra::Stitches},
    {"arcoiris", {0.97f, 0.97f, 0.97f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, Spikes::Knobs, 0.5f, Extra::Star, true},
}};

constexpr std::array<Colour, 7> kRainbow{Colour{0.95f, 0.15f, 0.15f, 1}, Colour{1.0f, 0.55f, 0.1f, 1},
                                         Colour{1.0f, 0.9f, 0.15f, 1},   Colour{0.2f, 0.8f, 0.25f, 1},
                                         Colour{0.15f, 0.55f, 0.95f, 1}, Colour{0.35f, 0.25f, 0.8f, 1},
                                         Colour{0.75f, 0.3f, 0.85f, 1}};

/// Directions of the spikes: the six axes but -x (the face) and the eight cube diagonals.
std::vector<Vec3> spikeDirections() {
  std::vector<Vec3> out{{1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Five axes plus eight diagonals make 13 spikes. The diagonals are normalised because addSpike
  // multiplies a direction by a distance; left as it is, (1, 1, 1) would land 1.73 times too far
  // out.
  for (float x : {-1.0f, 1.0f}) {
    for (float y : {-1.0f, 1.0f}) {
      for (float z : {-1.0f, 1.0f}) out.push_back(glm::normalize(Vec3{x, y, z}));
    }
  }
  return out;
}

void addSpike(SceneObject& parent, const std::string& name, Vec3 dir, const SkinLook& look, Colour spike, Colour tip) {
  const float len = look.spikeLength;
  const engine::Quat along = turnUpTo(dir);
  // With a length of 0.45 the spike's middle is 1.225 from the body's centre and its end 1.45.
  const Vec3 mid = dir * (kBodyRadius + len * 0.5f);
  const Vec3 end = dir * (kBodyRadius + len);
  switch (look.spikes) {
    case Spikes::Knobs:
      addPart(parent, name, ShapeKind::Cylinder, mid, {0.2f, len, 0.2f}, spike, along);
      addPart(parent, name + "Punta", ShapeKind::Sphere, end, {0.42f, 0.42f, 0.42f}, tip);
      break;
    case Spikes::Horns:
      addPart(parent, name, ShapeKind::Capsule, mid, {0.36f, len + 0.3f, 0.36f}, spike, along);
      addPart(parent, name + "Punta", ShapeKind::Sphere, end, {0.2f, 0.2f, 0.2f}, tip);
      break;
    case Spikes::Crystals:
      // The 45-degree twist is the right-hand factor, so it turns the box about its own length
      // before the box is leaned along dir. The extra 0.2 sinks the base 0.1 into the body: at
      // length 0.55 the box runs from 0.9 to 1.65.
      addPart(parent, name, ShapeKind::Box, mid, {0.3f, len + 0.2f, 0.3f}, spike,
              along * engine::eulerDegrees(0, 45, 0));
      break;
    case Spikes::Flames:
      addPart(parent, name, ShapeKind::Capsule, dir * (kBodyRadius + len * 0.35f), {0.55f, len * 0.8f, 0.55f}, spike,
              along);
      addPart(parent, name + "Punta", ShapeKind::Capsule, dir * (kBodyRadius + len * 0.8f), {0.3f, len * 0.6f, 0.3f},
              tip, along);
      break;
    case Spikes::Stubs:
      addPart(parent, name, ShapeKind::Sphere, dir * (kBodyRadius + len * 0.3f), {0.5f, 0.5f, 0.5f}, spike);
      break;
  }
}

void addEyes(SceneObject& parent, bool pirate) {
  for (float z : {-0.36f, 0.36f}) {
    const std::string side = z < 0 ? "Derecho" : "Izquierdo";
    addPart(parent, "ojo" + side, ShapeKind::Sphere, {-0.82f, 0.3f, z}, {0.5f, 0.55f, 0.5f}, palette::kWhite);
    // The pupil reaches x -1.12, 0.05 beyond the white's front at -1.07, which keeps it visible.
    addPart(parent, "pupila" + side, ShapeKind::Sphere, {-1.02f, 0.3f, z}, {0.2f, 0.28f, 0.24f}, palette::kBlack);
  }
  addPart(parent, "boca", ShapeKind::Box, {-0.95f, -0.28f, 0}, {0.12f, 0.12f, 0.5f}, Colour{0.35f, 0.05f, 0.08f, 1});
  if (pirate) {
    addPart(parent, "parche", ShapeKind::Cylinder, {-1.06f, 0.3f, 0.36f}, {0.5f, 0.08f, 0.5f}, palette::kBlack,
            engine::eulerDegrees(0, 0, 90));
    addPart(parent, "cinta", ShapeKind::Box, {-0.3f, 0.62f, 0.2f}, {1.9f, 0.1f, 0.1f}, palette::kBlack,
            engine::eulerDegrees(0, 0, -20));
  }
}

void addExtra(SceneObject& parent, const SkinLook& look) {
  switch (look.extra) {
    case Extra::None: break;
    case Extra::Crown: {
      SceneObject& crown =
          addPartObject(parent, "corona", ShapeKind::Cylinder, {0, 1.25f, 0}, {1.3f, 0.5f, 1.3f}, palette::kGold);
      for (int i = 0; i < 5; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 5;
        // The jewels hang from the crown object, so their positions are relative to it. They are
        // 72 degrees apart, and as five is odd, numbers 0 and 4, both red, end up side by side.
        addPart(crown, "joya" + std::to_string(i), ShapeKind::Sphere, {0.6f * std::cos(a), 0.4f, 0.6f * std::sin(a)},
                {0.22f, 0.22f, 0.22f}, i % 2 == 0 ? palette::kRed : Colour{0.2f, 0.5f, 0.95f, 1});
      }
      break;
    }
    case Extra::Sunglasses:
      addPart(parent, "gafas", ShapeKind::Box, {-1.0f, 0.32f, 0}, {0.15f, 0.38f, 1.3f}, palette::kBlack);
      addPart(parent, "patillas", ShapeKind::Box, {-0.4f, 0.36f, 0}, {1.2f, 0.08f, 1.9f}, palette::kBlack);
      break;
    case Extra::Pirate:
      addPart(parent, "panuelo", ShapeKind::Sphere, {0.05f, 0.55f, 0}, {2.05f, 1.1f, 2.05f}, palette::kRed);
      addPart(parent, "nudo", ShapeKind::Sphere, {1.0f, 0.6f, 0}, {0.35f, 0.35f, 0.35f}, palette::kRed);
      break;
    case Extra::Stitches:
      for (int i = 0; i < 3; ++i) {
        addPart(parent, "costura" + std::to_string(i), ShapeKind::Box,
                {-0.6f + 0.1f * static_cast<float>(i), -0.1f + 0.35f * static_cast<float>(i), -0.75f},
                {0.6f, 0.06f, 0.06f}, palette::kBlack, engine::eulerDegrees(0, 40, 30));
      }
      addPart(parent, "parcheZombi", ShapeKind::Box, {0.5f, 0.6f, 0.7f}, {0.5f, 0.5f, 0.1f},
              Colour{0.62f, 0.5f, 0.6f, 1}, engine::eulerDegrees(35, 35, 0));
      break;
    case Extra::Star:
      // Two equal squares an eighth of a turn apart make an eight-pointed star facing along x.
      // They share a colour, so their overlapping faces do not show.
      addPart(parent, "estrella", ShapeKind::Box, {0, 1.75f, 0}, {0.15f, 0.8f, 0.8f}, palette::kYellow,
              engine::eulerDegrees(45, 0, 0));
      addPart(parent, "estrella2", ShapeKind::Box, {0, 1.75f, 0}, {0.15f, 0.8f, 0.8f}, palette::kYellow);
      break;
    case Extra::Frost:
      // Its radius of 1.35 encloses the body and eyes, while the crystals, which reach 1.65, poke
      // out through the haze.
      addPart(parent, "escarcha", ShapeKind::Sphere, {0, 0, 0}, {2.7f, 2.7f, 2.7f}, Colour{0.85f, 0.95f, 1.0f, 0.28f});
      break;
  }
}

}  // namespace

std::string_view skinName(int skin) {
  // Checked before the cast, as a negative number would turn into a huge index.
  if (skin < 0 || skin >= kSkinCount) return {};
  return kSkins[static_cast<std::size_t>(skin)].name;
}

void buildSkin(engine::SceneObject& parent, int skin) {
  if (skin < 0 || skin >= kSkinCount) return;
  const SkinLook& look = kSkins[static_cast<std::size_t>(skin)];
  addPart(parent, "cuerpo", ShapeKind::Sphere, {0, 0, 0}, Vec3{2 * kBodyRadius}, look.body);
  std::size_t n = 0;
  for (const Vec3& dir : spikeDirections()) {
    const Colour spike = look.rainbow ? kRainbow[n % kRainbow.size()] : look.spike;
    // Spike 5 takes colour 5 and its tip colour (5 + 3) % 7 = 1; a shift of 3 among 7 never gives
    // a spike and its tip the same entry.
    const Colour tip = look.rainbow ? kRainbow[(n + 3) % kRainbow.size()] : look.tip;
    addSpike(parent, "pua" + std::to_string(n), dir, look, spike, tip);
    ++n;
  }
  addEyes(parent, look.extra == Extra::Pirate);
  addExtra(parent, look);
  setRimLight(parent, kVirusRim);
}

std::vector<engine::SceneTemplate> skinTemplates() {
  std::vector<engine::SceneTemplate> out;
  for (int skin = 0; skin < kSkinCount; ++skin) {
    // Captures the number by value because the build can run after this loop has ended.
    out.push_back(engine::SceneTemplate{.name = std::string(skinName(skin)),
                                        .build = [skin](SceneObject& root) { buildSkin(root, skin); }});
  }
  return out;
}

void buildDeadLook(engine::SceneObject& parent) {
  // Violet and dark-spiked, with white eyes crossed out: it stands out from every floor.
  const Colour body{0.62f, 0.3f, 0.72f, 1};
  const Colour spike{0.32f, 0.12f, 0.4f, 1};
  addPart(parent, "cuerpo", ShapeKind::Sphere, {0, -0.2f, 0}, {2.1f, 1.4f, 2.1f}, body);
  for (float z : {-0.36f, 0.36f}) {
    const std::string side = z < 0 ? "Derecho" : "Izquierdo";
    addPart(parent, "ojo" + side, ShapeKind::Sphere, {-0.86f, 0.05f, z}, {0.45f, 0.55f, 0.55f}, palette::kWhite);
    // The crosses reach x -1.12, just in front of the eye's -1.085, so the white does not swallow
    // them.
    addPart(parent, "cruzA" + side, ShapeKind::Box, {-1.08f, 0.05f, z}, {0.08f, 0.5f, 0.1f}, palette::kBlack,
            engine::eulerDegrees(45, 0, 0));
    addPart(parent, "cruzB" + side, ShapeKind::Box, {-1.08f, 0.05f, z}, {0.08f, 0.5f, 0.1f}, palette::kBlack,
            engine::eulerDegrees(-45, 0, 0));
  }
  addPart(parent, "lengua", ShapeKind::Capsule, {-1.0f, -0.45f, 0.15f}, {0.2f, 0.45f, 0.3f},
          Colour{0.95f, 0.4f, 0.5f, 1});
  for (int i = 0; i < 8; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 8;
    // The fixed -0.35 points all eight spikes about 19 degrees downwards. It also makes dir 1.06
    // long, hence the normalising below, which keeps every spike's centre 1.15 from the origin.
    const Vec3 dir{std::cos(a), -0.35f, std::sin(a)};
    addPart(parent, "pua" + std::to_string(i), ShapeKind::Capsule, glm::normalize(dir) * 1.15f, {0.22f, 0.5f, 0.22f},
            spike, turnUpTo(dir));
  }
  setRimLight(parent, kVirusRim);
}

}  // namespace content
