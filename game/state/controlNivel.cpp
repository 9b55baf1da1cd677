/*
 * Builds one level record by storing the nine numbers as given and moving the two optional arrays
 * in, so a caller that passes temporaries pays for no copy of the elements; pairing the arrays by
 * position rests with whoever fills them.
 */
#include "game/state/controlNivel.h"

namespace game {

controlNivel::controlNivel(std::int32_t Infectado1, std::int32_t Tiempo1, std::int32_t Estrella1,
                           std::int32_t Infectado2, std::int32_t Tiempo2, std::int32_t Estrella2,
                           std::int32_t Infectado3, std::int32_t Tiempo3, std::int32_t Estrella3, Codes Pargela,
                           Codes Mascara)
    : Infectado1_(Infectado1),
      Tiempo1_(Tiempo1),
      Estrella1_(Estrella1),
      Infectado2_(Infectado2),
      Tiempo2_(Tiempo2),
      Estrella2_(Estrella2),
      Infectado3_(Infectado3),
      Tiempo3_(Tiempo3),
      Estrella3_(Estrella3),
      Pargela_(std::move(Pargela)),
      Mascara_(std::move(Mascara)) {}

}  // namespace game
