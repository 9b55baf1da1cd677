#pragma once
// The tags by which the virus's contact rules tell the scene's objects apart.

#include <string_view>

namespace content {

inline constexpr std::string_view kTagMapa = "Mapa";
inline constexpr std::string_view kTagLimite = "Limite";
inline constexpr std::string_view kTagCirculo = "Circulo";
inline constexpr std::string_view kTagPargela = "Pargela";
inline constexpr std::string_view kTagMascara = "Mascara";
inline constexpr std::string_view kTagAzafata = "Azafata";
inline constexpr std::string_view kTagVientoDerecha = "VientoDerecha";
inline constexpr std::string_view kTagVientoIzquierda = "VientoIzquierda";
inline constexpr std::string_view kTagFumigador = "Fumigador";

}  // namespace content
