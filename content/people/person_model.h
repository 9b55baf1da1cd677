#pragma once
// The person model every passenger and staff member is made of, and the hierarchy the virus's
// contact rules walk:
//
//   root ─┬─ body (child 0) ─┬─ effect   (child 0, inactive: the infection burst)
//         │                  ├─ marker   (child 1, inactive until infected: a green tint)
//         │                  └─ skeleton (child 2) ─┬─ torso (child 0) ── head O (child 0)
//         │                                         └─ figura (optional body trigger)
//         └─ anchor (child 1: where the virus sits, above the head)
//
// O carries the tag and the landing volume: a capsule around the head and shoulders and a box
// over the upper body (a throw that visibly strikes either lands on the person). A model faces
// its own +z. Its origin is the place it is put at: a seated person sits on it (the seat's top
// surface); a standing person's feet are `legLength` below it, so that standing and seated
// people share one height datum, as the seat lists do.

#include <string>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/colour.h"

namespace content {

enum class HairStyle { Short, Long, Bald, Bun, Curly, Cap };
enum class Accessory { None, Glasses, Backpack, Scarf, Headphones };
enum class Posture { Seated, Standing };

/// How one person looks: colours and build.
struct PersonLook {
  engine::Colour skin{0.87f, 0.68f, 0.54f, 1};
  engine::Colour hair{0.2f, 0.13f, 0.08f, 1};
  engine::Colour top{0.3f, 0.45f, 0.8f, 1};
  engine::Colour bottom{0.2f, 0.22f, 0.3f, 1};
  engine::Colour shoes{0.1f, 0.1f, 0.1f, 1};
  engine::Colour extra{0.8f, 0.2f, 0.2f, 1};  ///< cap, scarf, bag or headphones
  HairStyle hairStyle = HairStyle::Short;
  Accessory accessory = Accessory::None;
  float width = 1;   ///< shoulders and hips, about 0.85 to 1.2
  float height = 1;  ///< torso and arms, about 0.92 to 1.08
  bool masked = false;
  engine::Colour mask{0.62f, 0.8f, 0.95f, 1};
};

/// Where the virus sits, from the head's centre, in the person's frame.
inline constexpr engine::Vec3 kAnchorFromHead{0, 5, 1.5f};

struct PersonDef {
  PersonLook look{};
  Posture posture = Posture::Seated;
  float legLength = 10;  ///< standing only: how far the feet are below the origin
  std::string tag = "Pargela";
  engine::Vec3 anchorFromHead = kAnchorFromHead;  ///< where the root's anchor lies from the head's centre
  /// Standing only: when not empty, a second trigger with this tag wraps the figure from the feet
  /// to just below the shoulders, on its own object "figura" under the skeleton (a body the
  /// virus must not fly into, though it may land on the head above it).
  std::string bodyTag{};
  /// False: a figure only to be seen (no tag, no trigger), such as the bus driver.
  bool touchable = true;
};

/// The objects of one person, as built.
struct PersonParts {
  engine::SceneObject* body = nullptr;
  engine::SceneObject* effect = nullptr;
  engine::SceneObject* marker = nullptr;
  engine::SceneObject* skeleton = nullptr;
  engine::SceneObject* torso = nullptr;
  engine::SceneObject* touched = nullptr;  ///< O: tag and triggers
  engine::SceneObject* anchor = nullptr;
};

/// Strength of the rim light on every shape of a figure (its outline against the cabin).
inline constexpr float kPersonRim = 0.55f;

/// Radius of the head-and-shoulders trigger around O.
inline constexpr float kHeadTriggerRadius = 3.5f;
/// Radius of the body trigger of a PersonDef with a bodyTag, and how far its top stays below the
/// shoulders.
inline constexpr float kBodyTriggerRadius = 5.5f;
inline constexpr float kBodyTriggerBelowShoulders = 2;
/// Names of the limb pivots under the skeleton (and the torso), which walking swings.
inline constexpr const char* kLeftLeg = "piernaIzquierda";
inline constexpr const char* kRightLeg = "piernaDerecha";
inline constexpr const char* kLeftArm = "brazoIzquierdo";
inline constexpr const char* kRightArm = "brazoDerecho";

/// Builds a person into `root`, which must have no children yet: the body and the anchor become
/// its children 0 and 1, placed at `at` and turned by `turn` in root's frame (the identity for
/// a template of its own; a seat's place when the person is part of a larger model).
PersonParts buildPerson(engine::SceneObject& root, const PersonDef& def, engine::Vec3 at = {0, 0, 0},
                        engine::Quat turn = engine::Quat{1, 0, 0, 0});

/// The head's centre (O) in the frame of the person's body, for a look and posture.
engine::Vec3 headCentre(const PersonDef& def);

}  // namespace content
