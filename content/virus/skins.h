#pragma once
// The virus's skins: eight looks, in the menu's order, each a small model of simple solids about
// 3 units across, centred on its root, its face looking along -x (towards a camera behind the
// virus as it flies along +x). Models only: no colliders, no scripts.

#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/scene_template.h"

namespace content {

inline constexpr int kSkinCount = 8;

/// The skin's name (also its template's name): "verde", "fuego", "hielo", "rey", "gafas",
/// "pirata", "zombi", "arcoiris". Empty for a number outside 0..kSkinCount-1.
std::string_view skinName(int skin);

/// Builds skin `skin` (0..kSkinCount-1; others build nothing) under `parent`.
void buildSkin(engine::SceneObject& parent, int skin);

/// One template per skin, in order, for the skin displays of both scenes.
std::vector<engine::SceneTemplate> skinTemplates();

/// The virus's dead look: violet, squashed, with crossed-out eyes.
void buildDeadLook(engine::SceneObject& parent);

}  // namespace content
