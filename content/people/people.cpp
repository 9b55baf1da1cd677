/*
 * Chooses how each person looks and packs that into scene templates whose build functions call
 * buildPerson for every copy. Passengers get their look by arithmetic on a variant number, while
 * the two staff members have fixed looks, a higher virus anchor and extra parts hung on the
 * finished head and torso. addWalker then gives the staff an Animator and a controlMover. The two
 * poses move only the skeleton and its limbs, so the anchor, effect and marker beside it stay
 * still while the figure bobs or turns.
 */
#include "content/people/people.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "content/palette.h"
#include "content/people/single_axis_turns.h"
#include "content/people/walker_limbs.h"
#include "content/shapes.h"
#include "engine/core/same_bits.h"
#include "engine/media/animator.h"
#include "game/actors/controlMover.h"
#include "game/state/tags.h"

namespace content {

namespace {

using engine::Colour;
using engine::SceneObject;
using engine::ShapeKind;

// attendantLook and inspectorLook index this table and kHairs directly, so reordering either one
// changes the staff as well as the passengers.
constexpr std::array<Colour, 6> kSkins{Colour{0.96f, 0.8f, 0.69f, 1},  Colour{0.87f, 0.68f, 0.54f, 1},
                                       Colour{0.76f, 0.57f, 0.42f, 1}, Colour{0.6f, 0.42f, 0.3f, 1},
                                       Colour{0.45f, 0.3f, 0.2f, 1},   Colour{0.32f, 0.21f, 0.14f, 1}};
constexpr std::array<Colour, 6> kHairs{Colour{0.06f, 0.05f, 0.05f, 1}, Colour{0.2f, 0.13f, 0.08f, 1},
                                       Colour{0.42f, 0.27f, 0.14f, 1}, Colour{0.86f, 0.72f, 0.4f, 1},
                                       Colour{0.65f, 0.25f, 0.1f, 1},  Colour{0.72f, 0.72f, 0.74f, 1}};
constexpr std::array<Colour, 10> kTops{Colour{0.82f, 0.16f, 0.16f, 1}, Colour{0.2f, 0.38f, 0.82f, 1},
                                       Colour{0.2f, 0.62f, 0.3f, 1},   Colour{0.95f, 0.78f, 0.2f, 1},
                                       Colour{0.52f, 0.28f, 0.7f, 1},  Colour{0.95f, 0.5f, 0.15f, 1},
                                       Colour{0.15f, 0.6f, 0.62f, 1},  Colour{0.92f, 0.48f, 0.66f, 1},
                                       Colour{0.92f, 0.92f, 0.9f, 1},  Colour{0.28f, 0.29f, 0.32f, 1}};
constexpr std::array<Colour, 6> kBottoms{Colour{0.22f, 0.32f, 0.55f, 1}, Colour{0.08f, 0.08f, 0.1f, 1},
                                         Colour{0.66f, 0.58f, 0.4f, 1},  Colour{0.45f, 0.45f, 0.47f, 1},
                                         Colour{0.38f, 0.25f, 0.16f, 1}, Colour{0.12f, 0.15f, 0.3f, 1}};
constexpr std::array<Colour, 4> kShoes{Colour{0.06f, 0.06f, 0.06f, 1}, Colour{0.35f, 0.2f, 0.1f, 1},
                                       Colour{0.92f, 0.92f, 0.92f, 1}, Colour{0.7f, 0.12f, 0.12f, 1}};
constexpr std::array<Colour, 5> kExtras{Colour{0.9f, 0.2f, 0.2f, 1}, Colour{0.15f, 0.15f, 0.4f, 1},
                                        Colour{0.95f, 0.85f, 0.3f, 1}, Colour{0.2f, 0.55f, 0.25f, 1},
                                        Colour{0.6f, 0.35f, 0.7f, 1}};
constexpr std::array<Colour, 4> kMasks{Colour{0.62f, 0.8f, 0.95f, 1}, Colour{0.96f, 0.96f, 0.96f, 1},
                                       Colour{0.12f, 0.12f, 0.14f, 1}, Colour{0.95f, 0.62f, 0.72f, 1}};
constexpr std::array<HairStyle, 6> kStyles{HairStyle::Short, HairStyle::Long,  HairStyle::Bald,
                                           HairStyle::Bun,   HairStyle::Curly, HairStyle::Cap};
// None is listed three times to make it more frequent: three variants in seven carry nothing.
constexpr std::array<Accessory, 7> kAccessories{Accessory::None,    Accessory::Glasses,    Accessory::None,
                                                Accessory::Scarf,   Accessory::Headphones, Accessory::None,
                                                Accessory::Backpack};
constexpr std::array<float, 7> kWidths{0.88f, 1.0f, 1.12f, 0.94f, 1.2f, 1.05f, 0.9f};
constexpr std::array<float, 7> kHeights{0.95f, 1.0f, 1.06f, 0.92f, 1.03f, 1.08f, 0.98f};

template <class T, std::size_t N>
const T& pick(const std::array<T, N>& table, int index) {
  // The modulo wraps an index of any size into the table, so callers can multiply a variant freely
  // without checking the table's length.
  return table[static_cast<std::size_t>(index) % N];
}

/// As setLocalRotation(noTurn()), which normalises noTurn() to itself bit for bit: a part that
/// holds it already is left alone without the setter's normalising.
void straighten(SceneObject& part) {
  using Bits = std::array<std::uint32_t, 4>;
  engine::Transform& t = part.transform();
  // Comparing bits rather than float values means that -0 and 0 count as different, so the skip
  // happens only when the stored rotation is identical to what the setter would leave.
  if (engine::sameBits<Bits>(t.localRotation()) != engine::sameBits<Bits>(noTurn())) t.setLocalRotation(noTurn());
}

void walkPose(WalkerLimbs& walker, SceneObject& root, double seconds) {
  const WalkerLimbs::Limbs& limbs = walker.of(root);
  // A root without a skeleton is left untouched; single limbs may be missing too and are checked
  // one by one.
  if (!limbs.skeleton) return;
  // One full sine per stride of 0.8 s: swing is 1 at 0.2 s, 0 at 0.4 s and -1 at 0.6 s. Its
  // absolute value lifts the body twice per stride, once for each step.
  const auto swing = static_cast<float>(std::sin(2 * std::numbers::pi * seconds / kStrideSeconds));
  // turnPose leaves the skeleton yawed by up to 180 degrees. Without this reset the walk would go
  // on with that yaw still applied.
  straighten(*limbs.skeleton);
  limbs.skeleton->transform().setLocalPosition({0, 0.4f * std::fabs(swing), 0});
  auto turnLimb = [](SceneObject* limb, float degrees) {
    if (limb) limb->transform().setLocalRotation(pitchDegrees(degrees));
  };
  // Each arm swings against the leg on its own side: at 0.2 s the left leg is at 25 degrees and
  // the left arm at -15.
  turnLimb(limbs.leftLeg, 25 * swing);
  turnLimb(limbs.rightLeg, -25 * swing);
  turnLimb(limbs.leftArm, -15 * swing);
  turnLimb(limbs.rightArm, 15 * swing);
}

void turnPose(WalkerLimbs& walker, SceneObject& root, double seconds) {
  const WalkerLimbs::Limbs& limbs = walker.of(root);
  if (!limbs.skeleton) return;
  // Runs from 0 to 1 and then holds, so the yaw is 90 degrees at 0.75 s and stays at 180 after 1.5
  // s.
  const auto done = static_cast<float>(std::fmin(seconds / kTurnSeconds, 1.0));
  // Clears whatever bob the walk had reached, so the figure turns with its feet on the floor.
  limbs.skeleton->transform().setLocalPosition({0, 0, 0});
  limbs.skeleton->transform().setLocalRotation(yawDegrees(180 * done));
  for (SceneObject* leg : {limbs.leftLeg, limbs.rightLeg}) {
    if (leg) straighten(*leg);
  }
}

void addWalker(SceneObject& root) {
  // One lookup of the limbs per walker, shared by its two poses.
  auto limbs = std::make_shared<WalkerLimbs>();
  // Both lambdas hold the same shared pointer, which keeps the limbs alive as long as either pose
  // exists. addWalker runs once per built copy, so two walkers never share limbs.
  root.add<engine::Animator>(engine::AnimatorDef{
      .states = {{.name = kWalkState,
                  .lengthSeconds = kStrideSeconds,
                  .loop = true,
                  .pose = [limbs](SceneObject& walker, double seconds) { walkPose(*limbs, walker, seconds); }},
                 {.name = kTurnState,
                  .lengthSeconds = kTurnSeconds,
                  .loop = false,
                  .pose = [limbs](SceneObject& walker, double seconds) { turnPose(*limbs, walker, seconds); }}},
      .defaultState = kWalkState});
  root.add<game::controlMover>();
}

// Top and bottom have the same navy so that they read as one uniform; the red extra colour is what
// the scarf is drawn in.
PersonLook attendantLook() {
  return PersonLook{.skin = kSkins[1],
                    .hair = kHairs[3],
                    .top = Colour{0.1f, 0.16f, 0.38f, 1},
                    .bottom = Colour{0.1f, 0.16f, 0.38f, 1},
                    .shoes = Colour{0.08f, 0.08f, 0.1f, 1},
                    .extra = Colour{0.85f, 0.12f, 0.16f, 1},
                    .hairStyle = HairStyle::Bun,
                    .accessory = Accessory::Scarf,
                    .width = 0.92f,
                    .height = 1.02f};
}

// The extra colour goes to the cap, whose peak addHair draws at 80% of it. No accessory is chosen
// here, so the default of PersonLook applies.
PersonLook inspectorLook() {
  return PersonLook{.skin = kSkins[2],
                    .hair = kHairs[1],
                    .top = Colour{0.22f, 0.3f, 0.26f, 1},
                    .bottom = Colour{0.16f, 0.2f, 0.18f, 1},
                    .shoes = Colour{0.05f, 0.05f, 0.05f, 1},
                    .extra = Colour{0.16f, 0.22f, 0.2f, 1},
                    .hairStyle = HairStyle::Cap,
                    .width = 1.15f,
                    .height = 1.04f};
}

}  // namespace

PersonLook passengerLook(int variant, bool masked) {
  // A negative variant looks like its positive counterpart, which keeps the indices below from
  // going negative.
  const int v = variant < 0 ? -variant : variant;
  PersonLook look;
  // Each multiplier shares no factor with its table's length, so every entry is reached in turn;
  // keep that true when a table grows. Variant 1, for example, gets skin 1, hair 6 % 6 = 0, top 3
  // and shoes 4 % 4 = 0. Skin and top together repeat only after 30 variants, the least common
  // multiple of 6 and 10.
  look.skin = pick(kSkins, v);
  look.hair = pick(kHairs, v * 5 + 1);
  look.top = pick(kTops, v * 3);
  look.bottom = pick(kBottoms, v * 5 + 2);
  look.shoes = pick(kShoes, v * 3 + 1);
  look.extra = pick(kExtras, v * 2 + 1);
  // Same formula and table length as the bottoms, so a given hair style always comes with the same
  // trouser colour.
  look.hairStyle = pick(kStyles, v * 5 + 2);
  look.accessory = pick(kAccessories, v * 3 + 2);
  look.width = pick(kWidths, v * 4 + 1);
  look.height = pick(kHeights, v * 2 + 3);
  look.masked = masked;
  look.mask = pick(kMasks, v);
  return look;
}

engine::SceneTemplate seatedPassenger(int variant, bool masked) {
  PersonDef def{.look = passengerLook(variant, masked),
                .posture = Posture::Seated,
                .tag = std::string(masked ? game::tags::kMascara : game::tags::kPargela)};
  // A backpack has no room between a seated back and the seat.
  if (def.look.accessory == Accessory::Backpack) def.look.accessory = Accessory::None;
  // The definition is captured by value, so the template can be copied and built long after this
  // call has returned.
  return engine::SceneTemplate{.name = std::string(masked ? "pasajeroMascara" : "pasajero") + std::to_string(variant),
                               .build = [def](SceneObject& root) { buildPerson(root, def); }};
}

engine::SceneTemplate standingPassenger(int variant, bool masked, float legLength) {
  // The origin is legLength above the soles, so the caller has to pass the height of the placing
  // point over the floor for the feet to touch it.
  const PersonDef def{.look = passengerLook(variant, masked),
                      .posture = Posture::Standing,
                      .legLength = legLength,
                      .tag = std::string(masked ? game::tags::kMascara : game::tags::kPargela)};
  return engine::SceneTemplate{
      .name = std::string(masked ? "pasajeroDePieMascara" : "pasajeroDePie") + std::to_string(variant),
      .build = [def](SceneObject& root) { buildPerson(root, def); }};
}

engine::SceneTemplate flightAttendant(float legLength) {
  const PersonDef def{.look = attendantLook(),
                      .posture = Posture::Standing,
                      .legLength = legLength,
                      .tag = std::string(game::tags::kAzafata),
                      .anchorFromHead = kWalkerAnchorFromHead};
  return engine::SceneTemplate{
      .name = "azafata", .build = [def](SceneObject& root) {
        const PersonParts parts = buildPerson(root, def);
        // A little pillbox hat and a tray of drinks.
        addPart(*parts.touched, "sombrero", ShapeKind::Cylinder, {0.8f, 3.6f, 0}, {3.6f, 1.4f, 3.6f}, def.look.top,
                engine::eulerDegrees(0, 0, -12));
        // Measured from the torso's base, so the tray rises with a taller build: 8.5 * 1.02 =
        // 8.67. At z 5.2 and 5 deep, its rear edge is at 2.7, right at the front of the 5.4 deep
        // torso.
        const float trayHeight = 8.5f * def.look.height;
        SceneObject& tray =
            addPartObject(*parts.torso, "bandeja", ShapeKind::Box, {0, trayHeight, 5.2f}, {8, 0.5f, 5}, palette::kSteel);
        // The glasses are children of the tray, so their positions are relative to it and they
        // move along with it.
        addPart(tray, "vaso1", ShapeKind::Cylinder, {-2, 1, 0}, {1.4f, 1.8f, 1.4f}, palette::kWhite);
        addPart(tray, "vaso2", ShapeKind::Cylinder, {2, 1, 0.5f}, {1.4f, 1.8f, 1.4f}, palette::kWhite);
        // buildPerson lit the skeleton before the hat and tray existed, so the torso, with the
        // head under it, is passed again now that they are attached.
        setRimLight(*parts.torso, kPersonRim);
        addWalker(root);
      }};
}

engine::SceneTemplate ticketInspector(float legLength) {
  // Two tags split the figure: the head's volumes get the same tag as the attendant's, while the
  // non-empty bodyTag makes buildStanding add a second trigger below them.
  const PersonDef def{.look = inspectorLook(),
                      .posture = Posture::Standing,
                      .legLength = legLength,
                      .tag = std::string(game::tags::kAzafata),
                      .anchorFromHead = kWalkerAnchorFromHead,
                      .bodyTag = std::string(game::tags::kMapa)};
  return engine::SceneTemplate{
      .name = "revisor", .build = [def](SceneObject& root) {
        const PersonParts parts = buildPerson(root, def);
        addPart(*parts.touched, "placa", ShapeKind::Box, {0, 3.2f, 3.3f}, {1.6f, 1.0f, 0.3f}, palette::kGold);
        // Sits between the nose at y -0.2 and the mouth at y -1.6.
        addPart(*parts.touched, "bigote", ShapeKind::Box, {0, -1.0f, 3.2f}, {2.6f, 0.6f, 0.5f}, def.look.hair);
        // Slightly wider and deeper than the torso box (9.4 against 9.2 times the width, 5.6
        // against 5.4), so the belt shows on all four sides.
        addPart(*parts.torso, "cinturon", ShapeKind::Box, {0, 0.8f, 0}, {9.4f * def.look.width, 1.2f, 5.6f},
                palette::kBlack);
        addPart(*parts.torso, "maquinaBilletes", ShapeKind::Box, {3.2f, 1.2f, 3.4f}, {3.2f, 4.2f, 1.8f},
                palette::kDarkGrey);
        setRimLight(*parts.torso, kPersonRim);
        addWalker(root);
      }};
}

}  // namespace content
