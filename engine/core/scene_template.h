#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

/// A recipe for an object tree. Copying it (World::instantiate) makes a fresh root named
/// `name`, lets `build` fill it (children, components, tags, its own placement), places it
/// and runs the new objects' creation calls before the copy returns. Templates hold no live
/// objects, so a copy never shares state with another.
struct SceneTemplate {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

}  // namespace engine
