#pragma once
// The object templates the level builder copies (the game controller's `pargela`), by index:
//    0, 1   the bus's wall fans on the +z side (wind tagged "VientoIzquierda") and the -z side
//           ("VientoDerecha")
//    2-21   seated passengers, unmasked ("Pargela");  23-36 seated, masked ("Mascara")
//   38-67   standing passengers for the bus, unmasked; 69-80 standing, masked
//   22, 37, 68, 81  never drawn by the builder: each a copy of the first template of its range
//   82      the plane's flight attendant          83  a passenger standing at the plane's far end
//   84      a passenger standing at the metro's far end
//   85      the metro's ticket inspector          86  the metro's ceiling fumigator

#include <cstddef>
#include <vector>

#include "engine/core/scene_template.h"

namespace content {

inline constexpr std::size_t kObjectTemplateCount = 87;

std::vector<engine::SceneTemplate> objectTemplates();

}  // namespace content
