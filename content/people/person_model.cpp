/*
 * Assembles a person from simple shapes under a root object. buildPerson creates the body, with a
 * hidden effect, a hidden infection marker and a skeleton, and puts the virus anchor beside the
 * body. The skeleton is filled by buildSeated or buildStanding, which share the head, limb and
 * trigger helpers and return the head, the object that carries the landing tag and colliders.
 * headCentre and torsoBox work out the same placements from the definition alone, so any change to
 * where a builder puts the torso or head must be made there too.
 */
#include "content/people/person_model.h"

#include <array>
#include <string>

#include "content/palette.h"
#include "content/shapes.h"
#include "engine/physics/collider.h"

namespace content {

namespace {

using engine::Colour;
using engine::SceneObject;
using engine::ShapeKind;
using engine::Vec3;

constexpr float kSeatedTorsoBase = 3.5f;  ///< torso pivot above the seat
// Negative z is behind the person: faces, shoes and forearms all point to +z.
constexpr float kSeatedTorsoBack = -0.9f;
constexpr float kSeatedTorsoHeight = 11;
// Hips and torso base are fixed distances above the soles. The look's height stretches only the
// torso and arms, so legs have the same length on every standing person.
constexpr float kStandingHipAboveFeet = 19;
constexpr float kStandingTorsoAboveFeet = 21;
constexpr float kStandingTorsoHeight = 14;
// The head's half-height is 3.4, which leaves a gap of 1.2 above the torso. The neck covers it,
// reaching from 0.1 below the torso's top to 1.9 above.
constexpr float kHeadAboveTorsoTop = 4.6f;
/// How far below a seated person's origin its feet rest (on the floor or a footrest).
constexpr float kSeatedSolesBelow = 10;
constexpr Colour kInfectedTint{0.3f, 0.85f, 0.25f, 0.55f};

// Scales the colour channels by the share to keep, so 0.8 means 80% as bright; alpha is untouched.
Colour darker(Colour c, float amount) {
  return Colour{c.r * amount, c.g * amount, c.b * amount, c.a};
}

// Positions are relative to the head's centre. The hair spheres are set up and back so that the
// face stays free: the short one ends at z 2.5, behind the eyes at 2.95.
void addHair(SceneObject& head, const PersonLook& look) {
  const Colour hair = look.hair;
  switch (look.hairStyle) {
    case HairStyle::Bald: addPart(head, "pelo", ShapeKind::Box, {0, -0.2f, -2.4f}, {6.3f, 1.6f, 1.6f}, hair); break;
    case HairStyle::Short: addPart(head, "pelo", ShapeKind::Sphere, {0, 1.6f, -0.7f}, {6.6f, 4.8f, 6.4f}, hair); break;
    case HairStyle::Long:
      addPart(head, "pelo", ShapeKind::Sphere, {0, 1.6f, -0.7f}, {6.7f, 4.9f, 6.5f}, hair);
      addPart(head, "melena", ShapeKind::Box, {0, -1.6f, -2.1f}, {6.5f, 6.6f, 2.6f}, hair);
      break;
    case HairStyle::Bun:
      addPart(head, "pelo", ShapeKind::Sphere, {0, 1.6f, -0.7f}, {6.6f, 4.8f, 6.4f}, hair);
      addPart(head, "mono", ShapeKind::Sphere, {0, 3.0f, -2.6f}, {2.8f, 2.8f, 2.8f}, hair);
      break;
    case HairStyle::Curly: addPart(head, "rizos", ShapeKind::Sphere, {0, 1.9f, -0.9f}, {8.0f, 6.0f, 7.6f}, hair); break;
    case HairStyle::Cap:
      // The hair is lower here than in the other styles: its top at 3.4 stays inside the cap,
      // which spans y 2.0 to 3.8.
      addPart(head, "pelo", ShapeKind::Sphere, {0, 1.2f, -0.9f}, {6.6f, 4.4f, 6.2f}, hair);
      addPart(head, "gorra", ShapeKind::Cylinder, {0, 2.9f, -0.2f}, {6.8f, 1.8f, 6.8f}, look.extra);
      addPart(head, "visera", ShapeKind::Box, {0, 2.2f, 3.6f}, {5.0f, 0.4f, 3.0f}, darker(look.extra, 0.8f));
      break;
  }
}

/// Thin frames round both eyes (each lens's rim under its own object), a bridge and arms back to
/// the ears: the eyes show through.
void addGlasses(SceneObject& head) {
  constexpr Colour kFrame{0.1f, 0.08f, 0.1f, 1};
  constexpr float kBar = 0.22f;
  constexpr float kLensWidth = 1.9f;
  constexpr float kLensHeight = 1.4f;
  constexpr float kEyesY = 0.6f;
  constexpr float kFrontZ = 3.2f;
  for (float side : {-1.0f, 1.0f}) {
    const std::string name = side < 0 ? "Izquierda" : "Derecha";
    SceneObject& lens = head.createChild("gafa" + name);
    lens.transform().setLocalPosition({side * 1.3f, kEyesY, kFrontZ});
    // The lower bar and the outer side sit a little further back, following the face.
    addPart(lens, "arriba", ShapeKind::Box, {0, kLensHeight * 0.5f, 0}, {kLensWidth, kBar, kBar}, kFrame);
    addPart(lens, "abajo", ShapeKind::Box, {0, -kLensHeight * 0.5f, -0.1f}, {kLensWidth, kBar, kBar}, kFrame);
    addPart(lens, "fuera", ShapeKind::Box, {side * kLensWidth * 0.5f, 0, -0.1f}, {kBar, kLensHeight, kBar}, kFrame);
    addPart(lens, "dentro", ShapeKind::Box, {-side * kLensWidth * 0.5f, 0, 0}, {kBar, kLensHeight, kBar}, kFrame);
    // Runs from the lens plane at z 3.2 back to z 0, where the ears are. It hangs on the head
    // rather than the lens, so its position is in the head's frame.
    addPart(head, "patilla" + name, ShapeKind::Box, {side * 3.0f, kEyesY + 0.3f, 1.6f}, {kBar, kBar, 3.2f}, kFrame);
  }
  // Half a unit wide, it just reaches the inner bars, whose near faces are 1.3 - 0.95 - 0.11 =
  // 0.24 from the middle.
  addPart(head, "puente", ShapeKind::Box, {0, kEyesY + 0.3f, kFrontZ + 0.05f}, {0.5f, kBar, kBar}, kFrame);
}

void addFace(SceneObject& head, const PersonLook& look) {
  addPart(head, "ojoIzquierdo", ShapeKind::Sphere, {-1.2f, 0.6f, 2.95f}, {0.8f, 0.9f, 0.5f}, palette::kBlack);
  addPart(head, "ojoDerecho", ShapeKind::Sphere, {1.2f, 0.6f, 2.95f}, {0.8f, 0.9f, 0.5f}, palette::kBlack);
  addPart(head, "orejaIzquierda", ShapeKind::Sphere, {-3.1f, 0, 0}, {0.8f, 1.6f, 1.2f}, look.skin);
  addPart(head, "orejaDerecha", ShapeKind::Sphere, {3.1f, 0, 0}, {0.8f, 1.6f, 1.2f}, look.skin);
  if (look.masked) {
    // A surgical mask over nose and mouth, pleated, with loops to the ears.
    addPart(head, "mascarilla", ShapeKind::Box, {0, -1.3f, 2.75f}, {5.0f, 3.0f, 1.3f}, look.mask);
    // The mask's front face is at z 3.4, so pleats centred at 3.42 stand out by 0.07 instead of
    // vanishing inside it.
    addPart(head, "pliegue1", ShapeKind::Box, {0, -0.6f, 3.42f}, {4.6f, 0.2f, 0.1f}, darker(look.mask, 0.75f));
    addPart(head, "pliegue2", ShapeKind::Box, {0, -1.6f, 3.42f}, {4.6f, 0.2f, 0.1f}, darker(look.mask, 0.75f));
    addPart(head, "gomaIzquierda", ShapeKind::Box, {-2.85f, -0.6f, 1.2f}, {0.3f, 0.5f, 3.0f}, palette::kWhite);
    addPart(head, "gomaDerecha", ShapeKind::Box, {2.85f, -0.6f, 1.2f}, {0.3f, 0.5f, 3.0f}, palette::kWhite);
  } else {
    // Nose and mouth are made only without a mask, which would cover them.
    addPart(head, "nariz", ShapeKind::Sphere, {0, -0.2f, 3.2f}, {0.9f, 1.1f, 0.9f}, darker(look.skin, 0.9f));
    addPart(head, "boca", ShapeKind::Box, {0, -1.6f, 2.95f}, {1.8f, 0.35f, 0.4f}, Colour{0.55f, 0.15f, 0.15f, 1});
  }
  if (look.accessory == Accessory::Glasses) addGlasses(head);
  if (look.accessory == Accessory::Headphones) {
    addPart(head, "auriculares", ShapeKind::Box, {0, 3.1f, 0}, {7.0f, 0.6f, 1.0f}, look.extra);
    addPart(head, "cascoIzquierdo", ShapeKind::Cylinder, {-3.3f, 0, 0}, {1.0f, 2.2f, 2.2f}, look.extra,
            engine::eulerDegrees(0, 0, 90));
    addPart(head, "cascoDerecho", ShapeKind::Cylinder, {3.3f, 0, 0}, {1.0f, 2.2f, 2.2f}, look.extra,
            engine::eulerDegrees(0, 0, 90));
  }
}

SceneObject& buildHead(SceneObject& torso, const PersonDef& def, Vec3 at) {
  SceneObject& head = torso.createChild("cabeza");
  head.transform().setLocalPosition(at);
  head.add<engine::ShapeMesh>(
      engine::ShapeMeshDef{.kind = ShapeKind::Sphere, .size = {6.2f, 6.8f, 6.4f}, .colour = def.look.skin});
  // An untouchable person gets neither tag nor trigger here, and the builders skip the upper body
  // volume under the same condition. The capsule is centred below the head so that it also takes
  // in the neck and shoulders; its top at y 3.5 is just above the skull's 3.4.
  if (def.touchable) {
    head.setTag(def.tag);
    head.add<engine::CapsuleCollider>(engine::CapsuleColliderDef{
        .center = {0, -2.5f, 0}, .radius = kHeadTriggerRadius, .height = 12, .trigger = true});
  }
  addFace(head, def.look);
  addHair(head, def.look);
  return head;
}

/// The upper body's landing volume on O, beside the head's capsule: a box over the torso from
/// the neck to `bottomBelowTop` under the torso's top, as wide as the shoulders with half of each
/// upper arm, and from the torso's back to a little before its chest. `torsoFromHead` is the
/// torso box's top centre in O's frame.
void addUpperBodyTrigger(SceneObject& head, Vec3 torsoFromHead, Vec3 torsoSize, float bottomBelowTop) {
  constexpr float kArmReach = 1.2f;
  constexpr float kOverNeck = 1;
  constexpr float kBeforeChest = 1;
  // All values are in the head's frame, since the box is added to the head and so shares its tag.
  // For a seated person of width and height 1, the torso's top is at y -4.6 and z -0.4: the box
  // goes from y -10.1 to -3.6 and from z -2.9 to 3.1, and is 9 + 2.4 = 11.4 wide.
  const float top = torsoFromHead.y + kOverNeck;
  const float bottom = torsoFromHead.y - bottomBelowTop;
  const float back = torsoFromHead.z - torsoSize.z * 0.5f;
  const float front = torsoFromHead.z + torsoSize.z * 0.5f + kBeforeChest;
  head.add<engine::BoxCollider>(engine::BoxColliderDef{
      .center = {0, (top + bottom) * 0.5f, (back + front) * 0.5f},
      .size = {torsoSize.x + 2 * kArmReach, top - bottom, front - back},
      .trigger = true});
}

void buildEffect(SceneObject& effect, Vec3 head) {
  // A short puff of green droplets around the head: a faint cloud no wider than the shoulders, so
  // that from the close views (the attendant's) the cabin and the next targets still show.
  effect.transform().setLocalPosition(head);
  addPart(effect, "nube", ShapeKind::Sphere, {0, 0, 0}, {6, 6, 6}, Colour{0.4f, 1.0f, 0.35f, 0.22f});
  // The drops are 4.1 to 5 units from the head's centre, outside its largest half-size of 3.4, so
  // the head does not hide them.
  constexpr std::array<Vec3, 8> kDrops{Vec3{4, 1, 0},       Vec3{-4, 1, 0},       Vec3{0, 1, 4},
                                       Vec3{0, 1, -4},      Vec3{2.8f, 3, 2.8f},  Vec3{-2.8f, 3, -2.8f},
                                       Vec3{2.8f, -1, -2.8f}, Vec3{-2.8f, -1, 2.8f}};
  int n = 0;
  for (const Vec3& d : kDrops) {
    addPart(effect, "gota" + std::to_string(n++), ShapeKind::Sphere, d, {0.6f, 0.6f, 0.6f}, palette::kInfectedGreen);
  }
}

/// Where the marker's tint lies: the torso box, from its top centre, in the body's frame.
struct TorsoBox {
  Vec3 top;
  Vec3 size;
};

TorsoBox torsoBox(const PersonDef& def) {
  // Works back from the head: taking off the builders' head offset gives the torso's top centre in
  // the body's frame. For a seated person of height 1 that is 19.1 - 4.6 = 14.5 up. The sizes
  // repeat those of the \"tronco\" boxes and have to follow them.
  const Vec3 head = headCentre(def);
  const bool seated = def.posture == Posture::Seated;
  const float height = (seated ? kSeatedTorsoHeight : kStandingTorsoHeight) * def.look.height;
  return TorsoBox{.top = head - Vec3{0, kHeadAboveTorsoTop, seated ? 0.4f : 0.3f},
                  .size = {(seated ? 9 : 9.2f) * def.look.width, height, seated ? 5 : 5.4f}};
}

void buildMarker(SceneObject& marker, const TorsoBox& torso) {
  // "Infected": a see-through sickly green over the shirt, seen from every side, and nothing
  // above the head, where the player's virus sits and the next targets are looked for.
  marker.transform().setLocalPosition(torso.top - Vec3{0, torso.size.y * 0.5f, 0});
  // The tint is larger than the shirt by 0.25 on each side and 0.15 above and below. At equal size
  // the two surfaces would lie in the same planes and flicker.
  addPart(marker, "tinte", ShapeKind::Box, {0, 0, 0}, torso.size + Vec3{0.5f, 0.3f, 0.5f}, kInfectedTint);
}

/// A limb hanging from a pivot, so that turning the pivot swings it.
SceneObject& addLimb(SceneObject& parent, const char* name, Vec3 pivot, Vec3 size, Colour colour) {
  SceneObject& limb = parent.createChild(name);
  limb.transform().setLocalPosition(pivot);
  // The box is centred half its length below the pivot, so its top end is at the pivot: an 18.4
  // long leg has its centre at -9.2.
  addPart(limb, "pieza", ShapeKind::Box, {0, -size.y * 0.5f, 0}, size, colour);
  return limb;
}

void addBackpack(SceneObject& torso, const PersonLook& look, float torsoHeight) {
  // Three quarters of the torso's height, centred on it. Its front face at z -2.4 lies 0.3 inside
  // the torso's back at -2.7, so no gap shows.
  addPart(torso, "mochila", ShapeKind::Box, {0, torsoHeight * 0.5f, -3.9f}, {7, torsoHeight * 0.75f, 3}, look.extra);
}

SceneObject& buildSeated(SceneObject& skeleton, const PersonDef& def) {
  const PersonLook& look = def.look;
  const float w = look.width;
  const float h = look.height;
  SceneObject& torso = skeleton.createChild("torso");
  torso.transform().setLocalPosition({0, kSeatedTorsoBase, kSeatedTorsoBack});
  const float torsoHeight = kSeatedTorsoHeight * h;
  SceneObject& head = buildHead(torso, def, {0, torsoHeight + kHeadAboveTorsoTop, 0.4f});
  addPart(torso, "tronco", ShapeKind::Box, {0, torsoHeight * 0.5f, 0}, {9 * w, torsoHeight, 5}, look.top);
  if (def.touchable) {
    // The offset is the inverse of the head's placement above: it leads from the head back to the
    // torso's top centre. Change both together.
    addUpperBodyTrigger(head, {0, -kHeadAboveTorsoTop, -0.4f}, {9 * w, torsoHeight, 5}, torsoHeight * 0.5f);
  }
  addPart(torso, "cuello", ShapeKind::Cylinder, {0, torsoHeight + 0.9f, 0.2f}, {2.6f, 2, 2.6f}, look.skin);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (4.5f * w + 1.2f);
    const char* name = side < 0 ? kLeftArm : kRightArm;
    // The upper arm hangs to the lap; the forearm rests on the thighs.
    SceneObject& arm = addLimb(torso, name, {x, torsoHeight, 0}, {2.4f, 9 * h, 2.6f}, look.top);
    // The elbow is 9h below a shoulder at 11h, so the forearm's centre is 3.5 + 2h above the seat.
    // At h = 1 its underside is at 4.3, just clear of the thighs' top at 4, and it stays clear
    // over the whole range of passenger heights.
    addPart(arm, "antebrazo", ShapeKind::Box, {0, -9 * h, 3.5f}, {2.4f, 2.4f, 7}, look.top);
    addPart(arm, "mano", ShapeKind::Sphere, {-side * 0.2f, -9 * h, 7.4f}, {2.2f, 2.2f, 2.2f}, look.skin);
  }
  if (look.accessory == Accessory::Scarf) {
    addPart(torso, "bufanda", ShapeKind::Box, {0, torsoHeight - 0.4f, 0.4f}, {7.4f * w, 1.8f, 5.8f}, look.extra);
  }
  addPart(skeleton, "muslos", ShapeKind::Box, {0, 2, 3.3f}, {8.4f * w, 4, 12.4f}, look.bottom);
  for (float side : {-1.0f, 1.0f}) {
    const char* name = side < 0 ? kLeftLeg : kRightLeg;
    // The pivot is at the knee, near the front end of the thighs, and only the lower leg hangs
    // from it. With the shoe below, the sole ends at 1 - 10.2 - 0.8 = -10, which is where
    // kSeatedSolesBelow puts the contact shadow.
    SceneObject& leg = addLimb(skeleton, name, {side * 2.1f * w, 1, 8.2f}, {3.2f, 10, 3.2f}, look.bottom);
    addPart(leg, "zapato", ShapeKind::Box, {0, -10.2f, 1.4f}, {3.4f, 1.6f, 5.6f}, look.shoes);
  }
  return head;
}

SceneObject& buildStanding(SceneObject& skeleton, const PersonDef& def) {
  const PersonLook& look = def.look;
  const float w = look.width;
  const float h = look.height;
  const float feet = -def.legLength;
  SceneObject& torso = skeleton.createChild("torso");
  // The torso's pivot is at its base and the head and arms hang under it, so moving or turning the
  // torso takes them along.
  torso.transform().setLocalPosition({0, feet + kStandingTorsoAboveFeet, 0});
  const float torsoHeight = kStandingTorsoHeight * h;
  SceneObject& head = buildHead(torso, def, {0, torsoHeight + kHeadAboveTorsoTop, 0.3f});
  addPart(torso, "tronco", ShapeKind::Box, {0, torsoHeight * 0.5f, 0}, {9.2f * w, torsoHeight, 5.4f}, look.top);
  if (def.touchable) {
    // Where a body trigger wraps the figure, the landing volume stops where that one begins.
    const float bottom = def.bodyTag.empty() ? torsoHeight * 0.5f : kBodyTriggerBelowShoulders;
    addUpperBodyTrigger(head, {0, -kHeadAboveTorsoTop, -0.3f}, {9.2f * w, torsoHeight, 5.4f}, bottom);
  }
  addPart(torso, "cuello", ShapeKind::Cylinder, {0, torsoHeight + 0.9f, 0.1f}, {2.6f, 2, 2.6f}, look.skin);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (4.6f * w + 1.3f);
    const char* name = side < 0 ? kLeftArm : kRightArm;
    SceneObject& arm = addLimb(torso, name, {x, torsoHeight, 0}, {2.5f, 13 * h, 2.7f}, look.top);
    addPart(arm, "mano", ShapeKind::Sphere, {0, -13 * h - 0.8f, 0}, {2.3f, 2.3f, 2.3f}, look.skin);
  }
  if (look.accessory == Accessory::Backpack) addBackpack(torso, look, torsoHeight);
  if (look.accessory == Accessory::Scarf) {
    addPart(torso, "bufanda", ShapeKind::Box, {0, torsoHeight - 0.4f, 0.3f}, {7.6f * w, 1.8f, 6.2f}, look.extra);
  }
  // Fills the joint between legs and torso: it spans 17.5 to 21.5 above the feet, overlapping the
  // leg tops at 19 and the torso's base at 21.
  addPart(skeleton, "cadera", ShapeKind::Box, {0, feet + kStandingHipAboveFeet + 0.5f, 0}, {8.6f * w, 4, 5.2f},
          look.bottom);
  for (float side : {-1.0f, 1.0f}) {
    const char* name = side < 0 ? kLeftLeg : kRightLeg;
    SceneObject& leg =
        addLimb(skeleton, name, {side * 2.1f * w, feet + kStandingHipAboveFeet, 0}, {3.3f, 18.4f, 3.4f}, look.bottom);
    // The sole lands exactly on the floor: 19 for the hip, less 18.2 to the shoe's centre and 0.8
    // for half its height. Changing the hip height or the shoe alone would lift or sink the
    // figure.
    addPart(leg, "zapato", ShapeKind::Box, {0, -18.2f, 1.2f}, {3.5f, 1.6f, 5.8f}, look.shoes);
  }
  if (def.touchable && !def.bodyTag.empty()) {
    // The body trigger has an object of its own because its tag differs from the head's. It hangs
    // under the skeleton, so it follows the walker's bob and turn.
    SceneObject& figure = skeleton.createChild("figura");
    figure.setTag(def.bodyTag);
    // The same height at which the upper body box ends: the shoulders, at 21 + 14h above the feet,
    // less kBodyTriggerBelowShoulders. Both places use that constant, so the box and this capsule
    // meet without overlapping.
    const float top = feet + kStandingTorsoAboveFeet + torsoHeight - kBodyTriggerBelowShoulders;
    figure.add<engine::CapsuleCollider>(engine::CapsuleColliderDef{
        .center = {0, (feet + top) * 0.5f, 0}, .radius = kBodyTriggerRadius, .height = top - feet, .trigger = true});
  }
  return head;
}

/// A soft dark blob on the floor under the figure (on the footrest or floor under a seat).
void addContactShadow(SceneObject& skeleton, const PersonDef& def) {
  const bool seated = def.posture == Posture::Seated;
  const float feet = seated ? -kSeatedSolesBelow : -def.legLength;
  const float across = (seated ? 15.0f : 12.0f) * def.look.width;
  // Raised 0.12 so that it does not lie in the floor's own plane. A standing person of width 1
  // gets a 12 by 13.2 blob; a seated one gets a larger blob moved forward to lie under thighs and
  // feet.
  addPart(skeleton, "sombra", ShapeKind::Blob, {0, feet + 0.12f, seated ? 4.0f : 0.5f}, {across, 0, across * 1.1f},
          Colour{0, 0, 0, 0.5f});
}

}  // namespace

// Adds up the torso and head offsets of the two builders, in the body's frame. With height 1, a
// seated head is at 3.5 + 11 + 4.6 = 19.1 above the seat, and a standing one at 21 + 14 + 4.6 =
// 39.6 above the soles.
engine::Vec3 headCentre(const PersonDef& def) {
  if (def.posture == Posture::Seated) {
    return {0, kSeatedTorsoBase + kSeatedTorsoHeight * def.look.height + kHeadAboveTorsoTop, kSeatedTorsoBack + 0.4f};
  }
  return {0, -def.legLength + kStandingTorsoAboveFeet + kStandingTorsoHeight * def.look.height + kHeadAboveTorsoTop,
          0.3f};
}

PersonParts buildPerson(engine::SceneObject& root, const PersonDef& def, engine::Vec3 at, engine::Quat turn) {
  PersonParts parts;
  SceneObject& body = root.createChild("cuerpo");
  body.transform().setLocalPosition(at);
  body.transform().setLocalRotation(turn);
  SceneObject& anchor = root.createChild("anclaje");
  const Vec3 head = headCentre(def);
  // The anchor is a child of the root, not of the body, so the body's placement has to be applied
  // by hand: rotate first, then shift. It keeps the root's orientation, and skeleton animation
  // does not move it.
  anchor.transform().setLocalPosition(at + turn * (head + def.anchorFromHead));

  SceneObject& effect = body.createChild("efecto");
  buildEffect(effect, head);
  SceneObject& marker = body.createChild("infectado");
  buildMarker(marker, torsoBox(def));
  SceneObject& skeleton = body.createChild("esqueleto");
  // Both builders return the head, so touched is the object with the tag and landing triggers, if
  // the person is touchable.
  parts.touched = def.posture == Posture::Seated ? &buildSeated(skeleton, def) : &buildStanding(skeleton, def);
  setRimLight(skeleton, kPersonRim);
  // Added after the rim light call, once the figure itself has been lit.
  addContactShadow(skeleton, def);

  // Both are built in full but start hidden, so showing them later takes only setActive on the
  // returned pointers.
  effect.setActive(false);
  marker.setActive(false);
  // These point at objects owned by the scene tree and are valid only as long as those objects
  // exist.
  parts.body = &body;
  parts.effect = &effect;
  parts.marker = &marker;
  parts.skeleton = &skeleton;
  // Found by name, so both builders must go on calling this child \"torso\"; the staff templates
  // dereference the result unchecked.
  parts.torso = skeleton.findChild("torso");
  parts.anchor = &anchor;
  return parts;
}

}  // namespace content
