#include "engine/render/scene_gatherer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/particle_system.h"
#include "engine/render/shape_geometry.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {

bool sameDef(const ShapeMeshDef& a, const ShapeMeshDef& b) {
  return a.kind == b.kind && a.center == b.center && a.size == b.size && a.colour == b.colour;
}

/// A repeatable pseudo-random value in [0, 1) for particle `index` of an emitter.
float hashUnit(std::uint64_t index, std::uint64_t salt) {
  std::uint64_t z = index * 0x9e3779b97f4a7c15ull + salt;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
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
  const auto newest = static_cast<std::int64_t>(std::floor(nowSeconds * rate));
  const auto alive = static_cast<std::int64_t>(std::ceil(look.lifetimeSeconds * rate));
  const float spread = look.spreadDegrees * std::numbers::pi_v<float> / 180.0f;
  for (std::int64_t k = std::max<std::int64_t>(0, newest - alive); k <= newest; ++k) {
    const double age = nowSeconds - static_cast<double>(k) / rate;
    if (age < 0 || age >= look.lifetimeSeconds) continue;
    const auto key = static_cast<std::uint64_t>(k);
    const float around = 2.0f * std::numbers::pi_v<float> * hashUnit(key, salt);
    const float tilt = spread * std::sqrt(hashUnit(key, salt + 1));
    const Vec3 local{std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
    const float fade = 1.0f - static_cast<float>(age / look.lifetimeSeconds);
    Colour colour = look.colour;
    colour.a *= fade;
    const Vec3 at = origin + rotation * local * (look.speed * static_cast<float>(age));
    SeeThroughShape shape{.kind = ShapeKind::Sphere,
                          .instance = shapeInstance(ShapeMeshDef{.kind = ShapeKind::Sphere,
                                                                 .size = Vec3{look.size},
                                                                 .colour = colour},
                                                    at, Quat{1, 0, 0, 0}, Vec3{1, 1, 1})};
    if (camera) shape.distance = glm::length(at - camera->position);
    out.push_back(shape);
  }
}

}  // namespace

ShapeInstance shapeInstance(const ShapeMeshDef& def, Vec3 position, Quat rotation, Vec3 scale) {
  const ShapeStretch stretch = shapeStretch(def.kind, def.size);
  const Vec3 centre = position + rotation * (scale * def.center);
  const Vec3 s = glm::max(glm::abs(scale * stretch.scale), Vec3{1e-6f});
  return ShapeInstance{.rotation = {rotation.x, rotation.y, rotation.z, rotation.w},
                       .position = {centre.x, centre.y, centre.z, stretch.capOffset * std::fabs(scale.y)},
                       .scale = {s.x, s.y, s.z, 0},
                       .colour = {def.colour.r, def.colour.g, def.colour.b, def.colour.a}};
}

void SceneGatherer::addOpaque(const ShapeMesh& mesh, GatheredScene& out) {
  const auto kind = static_cast<std::size_t>(mesh.kind());
  std::vector<Cached>& cache = cache_[kind];
  std::vector<ShapeInstance>& instances = out.opaque[kind];
  const std::size_t at = cursor_[kind]++;
  const Transform& t = mesh.object().transform();
  if (at < cache.size() && at < instances.size()) {
    Cached& c = cache[at];
    if (c.mesh.get() == &mesh && c.transformVersion == t.version() && sameDef(c.def, mesh.def())) return;
    c = Cached{mesh.object().handleTo<const ShapeMesh>(mesh), t.version(), mesh.def()};
    instances[at] = shapeInstance(mesh.def(), t.position(), t.rotation(), t.lossyScale());
  } else {
    cache.resize(at + 1);
    cache[at] = Cached{mesh.object().handleTo<const ShapeMesh>(mesh), t.version(), mesh.def()};
    instances.resize(at + 1);
    instances[at] = shapeInstance(mesh.def(), t.position(), t.rotation(), t.lossyScale());
  }
  out.opaqueChanged[kind] = true;
}

void SceneGatherer::gather(World& world, GatheredScene& out) {
  out.camera.reset();
  out.seeThrough.clear();
  out.widgets.clear();
  out.opaqueChanged.fill(false);
  cursor_.fill(0);
  std::vector<const ParticleSystem*> emitters;
  std::vector<const ShapeMesh*> seeThrough;

  stack_.clear();
  const auto& roots = world.roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack_.push_back(it->get());
  while (!stack_.empty()) {
    SceneObject* o = stack_.back();
    stack_.pop_back();
    if (!o->activeSelf() || o->destroyPending()) continue;
    for (const auto& component : o->components()) {
      Component* c = component.get();
      if (!c->enabled()) continue;
      const std::type_info& type = typeid(*c);
      if (type == typeid(ShapeMesh)) {
        const auto& mesh = static_cast<const ShapeMesh&>(*c);
        if (mesh.colour().a <= 0) continue;
        if (mesh.colour().a < 1) {
          seeThrough.push_back(&mesh);
        } else {
          addOpaque(mesh, out);
        }
      } else if (type == typeid(Camera)) {
        if (!out.camera) {
          out.camera = ViewCamera{.position = o->transform().position(),
                                  .rotation = o->transform().rotation(),
                                  .def = static_cast<const Camera&>(*c).def()};
        }
      } else if (auto* widget = dynamic_cast<Widget*>(c)) {
        out.widgets.push_back(widget);
      } else if (auto* particles = dynamic_cast<const ParticleSystem*>(c)) {
        if (particles->isPlaying()) emitters.push_back(particles);
      }
    }
    for (std::size_t i = o->childCount(); i-- > 0;) stack_.push_back(o->child(i));
  }

  for (std::size_t kind = 0; kind < kShapeKindCount; ++kind) {
    if (out.opaque[kind].size() != cursor_[kind]) {
      out.opaque[kind].resize(cursor_[kind]);
      cache_[kind].resize(cursor_[kind]);
      out.opaqueChanged[kind] = true;
    }
  }

  for (const ShapeMesh* mesh : seeThrough) {
    const Transform& t = mesh->object().transform();
    SeeThroughShape shape{.kind = mesh->kind(),
                          .instance = shapeInstance(mesh->def(), t.position(), t.rotation(), t.lossyScale())};
    if (out.camera) {
      const Vec3 centre{shape.instance.position[0], shape.instance.position[1], shape.instance.position[2]};
      shape.distance = glm::length(centre - out.camera->position);
    }
    out.seeThrough.push_back(shape);
  }
  for (std::size_t i = 0; i < emitters.size(); ++i) {
    addParticles(*emitters[i], 7919 * (i + 1), world.timeSeconds(), out.camera, out.seeThrough);
  }
  std::stable_sort(out.seeThrough.begin(), out.seeThrough.end(),
                   [](const SeeThroughShape& a, const SeeThroughShape& b) { return a.distance > b.distance; });
}

}  // namespace engine
