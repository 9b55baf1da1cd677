#pragma once
// The tags of scene objects by which the virus's contact rules tell them apart: set by the
// content, read by the game.

#include <string_view>

namespace game::tags {

inline constexpr std::string_view kMapa = "Mapa";                        ///< the vehicle's body
inline constexpr std::string_view kLimite = "Limite";                    ///< the bounds of the play space
inline constexpr std::string_view kCirculo = "Circulo";                  ///< a respawn circle
inline constexpr std::string_view kPargela = "Pargela";                  ///< an unmasked passenger
inline constexpr std::string_view kMascara = "Mascara";                  ///< a masked passenger
inline constexpr std::string_view kAzafata = "Azafata";                  ///< an attendant (or the inspector's head)
inline constexpr std::string_view kVientoDerecha = "VientoDerecha";      ///< a wind zone pushing right
inline constexpr std::string_view kVientoIzquierda = "VientoIzquierda";  ///< a wind zone pushing left
inline constexpr std::string_view kFumigador = "Fumigador";              ///< the fumigator's spray

}  // namespace game::tags
