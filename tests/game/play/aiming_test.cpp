#include <gtest/gtest.h>

#include "game/play/controlJuego.h"

namespace game {
namespace {

struct Mapping {
  float pixels;
  float fuerza;
  float direccion;
};

class DragMappings : public ::testing::TestWithParam<Mapping> {};

TEST_P(DragMappings, ReadTheDigitsOfTheRoundedLength) {
  const Mapping& m = GetParam();
  EXPECT_FLOAT_EQ(controlJuego::calcularFuerza(m.pixels), m.fuerza) << m.pixels << " px";
  EXPECT_FLOAT_EQ(controlJuego::calcularDireccion(m.pixels), m.direccion) << m.pixels << " px";
}

INSTANTIATE_TEST_SUITE_P(Lengths, DragMappings,
                         ::testing::Values(Mapping{-5000, 0, -10}, Mapping{-1000, 0, -10}, Mapping{-999, 0, -9.9f},
                                           Mapping{-345, 0, -3.4f}, Mapping{-100, 0, -1}, Mapping{-99.4f, 0, -0.5f},
                                           Mapping{-50, 0, -0.5f}, Mapping{-10, 0, -0.5f}, Mapping{-9, 0, 0},
                                           Mapping{-0.4f, 0, 0}, Mapping{0, 0, 0}, Mapping{9.4f, 0, 0},
                                           Mapping{9.5f, 0, 0.3f}, Mapping{50, 0, 0.3f}, Mapping{99, 0, 0.3f},
                                           Mapping{99.5f, 1, 1}, Mapping{100, 1, 1}, Mapping{109, 1, 1},
                                           Mapping{110, 1.1f, 1.1f}, Mapping{250, 2.5f, 2.5f},
                                           Mapping{345, 3.4f, 3.4f}, Mapping{500, 5, 5}, Mapping{999, 9.9f, 9.9f},
                                           Mapping{999.5f, 10, 10}, Mapping{1000, 10, 10}, Mapping{12345, 10, 10}));

}  // namespace
}  // namespace game
