/*
 * Turns the world's drawable components into the instance lists of a GatheredScene. gather
 * refreshes the index, rebuilds its list of seen shapes if the index changed, and lets
 * updateShapes compare each shape with what the last gather saw. Opaque instances persist in the
 * caller's scene and are rewritten in place, or by layOutOpaque when slots must be dealt anew;
 * see-through shapes, blobs and particles are computed afresh. Particles have no stored state:
 * they follow from the time and their emitter. The see-through list is sorted last, once its
 * distances are known.
 */
#include "engine/render/scene_gatherer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/particle_system.h"
#include "engine/render/shape_geometry.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {

// Exact comparison of each field; one left out here could change without updateShapes noticing
// while the object stands still.
bool sameDef(const ShapeMeshDef& a, const ShapeMeshDef& b) {
  return a.kind == b.kind && a.center == b.center && a.size == b.size && a.colour == b.colour && a.rim == b.rim;
}

/// A repeatable pseudo-random value in [0, 1) for particle `index` of an emitter.
float hashUnit(std::uint64_t index, std::uint64_t salt) {
  std::uint64_t z = index * 0x9e3779b97f4a7c15ull + salt;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24, still below
  // 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

/// The turn that carries +y onto the unit vector `to`.
Quat upTo(Vec3 to) {
  const Vec3 up{0, 1, 0};
  const float cosine = glm::dot(up, to);
  // Near +y or -y the cross product is almost zero and cannot be normalised, so both ends are
  // answered directly; -y takes a half turn about x.
  if (cosine > 0.9999f) return Quat{1, 0, 0, 0};
  if (cosine < -0.9999f) return Quat{0, 1, 0, 0};
  const Vec3 axis = glm::normalize(glm::cross(up, to));
  const float half = 0.5f * std::acos(cosine);
  return Quat{std::cos(half), axis * std::sin(half)};
}

/// The particles alive now: particle k leaves at k / rate and lives lifetimeSeconds; each
/// flies straight along its own direction in the cone about the emitter's up axis.
void addParticles(const ParticleSystem& system, std::uint64_t salt, double nowSeconds, const std::optional<ViewCamera>& camera,
                  std::vector<SeeThroughShape>& out) {
  const ParticleLook& look = system.look;
  if (look.ratePerSecond <= 0 || look.lifetimeSeconds <= 0) return;
  const Transform& t = system.object().transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  const double rate = look.ratePerSecond;
  // At 10 a second, a lifetime of 0.5 and time 2.0, newest is 20 and alive 5, so k runs from 15 to
  // 20; particle 15 is exactly 0.5 old and is skipped below, leaving five.
  const auto newest = static_cast<std::int64_t>(std::floor(nowSeconds * rate));
  const auto alive = static_cast<std::int64_t>(std::ceil(look.lifetimeSeconds * rate));
  const float spread = look.spreadDegrees * std::numbers::pi_v<float> / 180.0f;
  for (std::int64_t k = std::max<std::int64_t>(0, newest - alive); k <= newest; ++k) {
    const double age = nowSeconds - static_cast<double>(k) / rate;
    if (age < 0 || age >= look.lifetimeSeconds) continue;
    const auto key = static_cast<std::uint64_t>(k);
    const float around = 2.0f * std::numbers::pi_v<float> * hashUnit(key, salt);
    // The square root spreads particles evenly over the cone's cross-section instead of crowding
    // its axis: a hash of 0.25 tilts by half the spread.
    const float tilt = spread * std::sqrt(hashUnit(key, salt + 1));
    const Vec3 local{std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
    const float fade = 1.0f - static_cast<float>(age / look.lifetimeSeconds);
    Colour colour = look.colour;
    colour.a *= fade;
    // Measured from where the emitter is now, so particles in flight move and turn with it.
    const Vec3 at = origin + rotation * local * (look.speed * static_cast<float>(age));
    const bool streak = look.streakLength > 0;
    const ShapeKind kind = streak ? ShapeKind::Capsule : ShapeKind::Sphere;
    const Vec3 size = streak ? Vec3{look.size, look.size + look.streakLength, look.size} : Vec3{look.size};
    // A streak's capsule stands along the particle's flight: the emitter's turn after the cone's.
    const Quat turn = streak ? rotation * upTo(local) : Quat{1, 0, 0, 0};
    SeeThroughShape shape{.kind = kind,
                          .instance = shapeInstance(ShapeMeshDef{.kind = kind, .size = size, .colour = colour}, at,
                                                    turn, Vec3{1, 1, 1})};
    if (camera) shape.distance = glm::length(at - camera->position);
    out.push_back(shape);
  }
}

}  // namespace

ShapeInstance shapeInstance(const ShapeMeshDef& def, Vec3 position, Quat rotation, Vec3 scale) {
  const ShapeStretch stretch = shapeStretch(def.kind, def.size);
  const Vec3 centre = position + rotation * (scale * def.center);
  // The shader divides normals by this scale, so no axis may reach zero, and a mirroring scale is
  // made positive to keep the triangles' winding.
  const Vec3 s = glm::max(glm::abs(scale * stretch.scale), Vec3{1e-6f});
  return ShapeInstance{.rotation = {rotation.x, rotation.y, rotation.z, rotation.w},
                       .position = {centre.x, centre.y, centre.z, stretch.capOffset * std::fabs(scale.y)},
                       .scale = {s.x, s.y, s.z, def.rim},
                       .colour = {def.colour.r, def.colour.g, def.colour.b, def.colour.a}};
}

ShapeInstance shapeInstance(const ShapeMeshDef& def, const Transform& transform, const ShapePart* part) {
  if (!part) return shapeInstance(def, transform.position(), transform.rotation(), transform.lossyScale());
  const WorldPlacement at = partPlacement(transform, *part);
  return shapeInstance(def, at.position, at.rotation, at.scale);
}

/// Reads every shape's placement and look; returns whether any shape changed between hidden,
/// opaque and see-through (the opaque slots must then be laid out again).
bool SceneGatherer::updateShapes(bool relayout, GatheredScene& out) {
  // The shapes and their objects lie scattered on the heap: ask for those a few entries ahead
  // while this one is compared.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    if (i + kAhead < shapes_.size()) {
      __builtin_prefetch(shapes_[i + kAhead].look);
      __builtin_prefetch(shapes_[i + kAhead].transform);
    }
    SeenShape& seen = shapes_[i];
    const ShapeMeshDef& def = *seen.look;
    const Use use = def.colour.a <= 0                                  ? Use::Hidden
                    : def.colour.a < 1 || def.kind == ShapeKind::Blob ? Use::SeeThrough
                                                                      : Use::Opaque;
    const std::uint64_t version = seen.transform->version();
    const bool changed = version != seen.transformVersion || !sameDef(def, seen.def);
    // Slots are numbered per kind among the opaque shapes, so a change of use or kind can leave
    // the shapes after it in the wrong place.
    if (use != seen.use || def.kind != seen.def.kind) relayout = true;
    seen.use = use;
    // Done before the early continue, because this list is emptied at each gather and needs
    // unchanged shapes too. It points into shapes_, which must not grow until gather is done.
    if (use == Use::SeeThrough) seeThrough_.push_back(&seen);
    if (!changed) continue;
    seen.transformVersion = version;
    seen.def = def;
    // Once a layout is due the slot may be out of date; layOutOpaque then writes the instance
    // instead.
    if (use == Use::Opaque && !relayout) {
      // An object set again to where it was (an animation holding a pose) changes nothing.
      const auto kind = static_cast<std::size_t>(def.kind);
      const ShapeInstance instance = shapeInstance(def, *seen.transform, seen.part);
      ShapeInstance& at = out.opaque[kind][seen.slot];
      // An instance is sixteen floats without padding, so its bytes can be compared; 0.0 against
      // -0.0 counts as a change and costs just an upload.
      if (std::memcmp(&at, &instance, sizeof instance) != 0) {
        at = instance;
        out.opaqueChanged[kind] = true;
      }
    }
  }
  return relayout;
}

/// Gives each opaque shape its slot in scene order and writes every instance whose slot moved
/// or whose shape changed.
void SceneGatherer::layOutOpaque(GatheredScene& out) {
  // Counted first so that each array is sized once before slots are dealt. Each kind has its own
  // numbering: box, sphere, box get slots 0, 0 and 1. Uses and defs must already be fresh from
  // updateShapes.
  std::array<std::uint32_t, kShapeKindCount> count{};
  for (const SeenShape& seen : shapes_) {
    if (seen.use == Use::Opaque) ++count[static_cast<std::size_t>(seen.def.kind)];
  }
  std::array<bool, kShapeKindCount> resized{};
  for (std::size_t kind = 0; kind < kShapeKindCount; ++kind) {
    resized[kind] = out.opaque[kind].size() != count[kind];
    if (resized[kind]) {
      out.opaque[kind].resize(count[kind]);
      out.opaqueChanged[kind] = true;
    }
  }
  count.fill(0);
  for (SeenShape& seen : shapes_) {
    if (seen.use != Use::Opaque) continue;
    const auto kind = static_cast<std::size_t>(seen.def.kind);
    const std::uint32_t slot = count[kind]++;
    const ShapeInstance instance = shapeInstance(seen.def, *seen.transform, seen.part);
    ShapeInstance& at = out.opaque[kind][slot];
    if (resized[kind] || seen.slot != slot || std::memcmp(&at, &instance, sizeof instance) != 0) {
      at = instance;
      out.opaqueChanged[kind] = true;
    }
    seen.slot = slot;
  }
}

void SceneGatherer::gather(World& world, GatheredScene& out) {
  // The opaque arrays are left alone here, since unchanged shapes rely on the last gather's
  // instances in them.
  out.camera.reset();
  out.seeThrough.clear();
  out.shadows.clear();
  out.opaqueChanged.fill(false);
  seeThrough_.clear();
  emitters_.clear();

  // refresh stands first so that it runs on each gather; after the || it would be skipped when the
  // target changed. Another target does not hold the instances that the slots refer to.
  bool relayout = index_.refresh(world) || lastOut_ != &out;
  lastOut_ = &out;
  if (relayout || shapes_.size() != index_.shapes().size()) {
    relayout = true;
    shapes_.clear();
    for (const IndexedShape& shape : index_.shapes()) {
      shapes_.push_back(SeenShape{.look = shape.look, .transform = shape.transform, .part = shape.part});
    }
  }
  if (const Camera* camera = index_.camera()) {
    const Transform& t = camera->object().transform();
    out.camera = ViewCamera{.position = t.position(), .rotation = t.rotation(), .def = camera->def()};
  }
  if (updateShapes(relayout, out)) layOutOpaque(out);
  out.widgets = index_.widgets();
  for (const ParticleSystem* particles : index_.emitters()) {
    if (particles->isPlaying()) emitters_.push_back(particles);
  }

  for (const SeenShape* seen : seeThrough_) {
    const ShapeMeshDef& look = *seen->look;
    const ShapeInstance instance = shapeInstance(look, *seen->transform, seen->part);
    if (look.kind == ShapeKind::Blob) {
      out.shadows.push_back(instance);
      continue;
    }
    SeeThroughShape shape{.kind = look.kind, .instance = instance};
    if (out.camera) {
      const Vec3 centre{shape.instance.position[0], shape.instance.position[1], shape.instance.position[2]};
      shape.distance = glm::length(centre - out.camera->position);
    }
    out.seeThrough.push_back(shape);
  }
  for (std::size_t i = 0; i < emitters_.size(); ++i) {
    // Salts go 7919, 15838 and so on, so two emitters with like settings scatter differently;
    // addParticles uses the salt and the one after it.
    addParticles(*emitters_[i], 7919 * (i + 1), world.timeSeconds(), out.camera, out.seeThrough);
  }
  // Stable, so entries at equal distance keep the order they were gathered in, shapes ahead of
  // particles.
  std::stable_sort(out.seeThrough.begin(), out.seeThrough.end(),
                   [](const SeeThroughShape& a, const SeeThroughShape& b) { return a.distance > b.distance; });
}

}  // namespace engine
