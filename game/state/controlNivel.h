#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace game {

/// One level of the level table: the thresholds of its outcome and the seat codes and mask
/// flags the scene builder places. A plain value; the caller owns it and its arrays.
class controlNivel {
 public:
  using Codes = std::optional<std::vector<std::int32_t>>;

  /// The eleven values in field order; `Pargela` and `Mascara` are absent for the tutorial.
  controlNivel(std::int32_t Infectado1, std::int32_t Tiempo1, std::int32_t Estrella1, std::int32_t Infectado2,
               std::int32_t Tiempo2, std::int32_t Estrella2, std::int32_t Infectado3, std::int32_t Tiempo3,
               std::int32_t Estrella3, Codes Pargela, Codes Mascara);

  /// Fewest infected for a level that ends early to count as passed.
  std::int32_t getsetInfectado1() const { return Infectado1_; }
  void getsetInfectado1(std::int32_t value) { Infectado1_ = value; }
  /// The countdown, in seconds.
  std::int32_t getsetTiempo1() const { return Tiempo1_; }
  void getsetTiempo1(std::int32_t value) { Tiempo1_ = value; }
  /// Star count of the first tier; carried, never read by the game.
  std::int32_t getsetEstrella1() const { return Estrella1_; }
  void getsetEstrella1(std::int32_t value) { Estrella1_ = value; }
  /// Infected count from which a level that ends early can earn two stars.
  std::int32_t getsetInfectado2() const { return Infectado2_; }
  void getsetInfectado2(std::int32_t value) { Infectado2_ = value; }
  /// Most seconds taken for two stars.
  std::int32_t getsetTiempo2() const { return Tiempo2_; }
  void getsetTiempo2(std::int32_t value) { Tiempo2_ = value; }
  /// Star count of the second tier; carried, never read by the game.
  std::int32_t getsetEstrella2() const { return Estrella2_; }
  void getsetEstrella2(std::int32_t value) { Estrella2_ = value; }
  /// The target: the level is won as soon as this many are infected.
  std::int32_t getsetInfectado3() const { return Infectado3_; }
  void getsetInfectado3(std::int32_t value) { Infectado3_ = value; }
  /// Most seconds taken for three stars.
  std::int32_t getsetTiempo3() const { return Tiempo3_; }
  void getsetTiempo3(std::int32_t value) { Tiempo3_ = value; }
  /// Star count of the third tier; carried, never read by the game.
  std::int32_t getsetEstrella3() const { return Estrella3_; }
  void getsetEstrella3(std::int32_t value) { Estrella3_ = value; }
  /// Seat codes in placing order; absent for the tutorial.
  const Codes& getsetPargela() const { return Pargela_; }
  void getsetPargela(Codes value) { Pargela_ = std::move(value); }
  /// Mask flags paired with `Pargela` by position (1 masked); absent for the tutorial.
  const Codes& getsetMascara() const { return Mascara_; }
  void getsetMascara(Codes value) { Mascara_ = std::move(value); }

 private:
  std::int32_t Infectado1_;
  std::int32_t Tiempo1_;
  std::int32_t Estrella1_;
  std::int32_t Infectado2_;
  std::int32_t Tiempo2_;
  std::int32_t Estrella2_;
  std::int32_t Infectado3_;
  std::int32_t Tiempo3_;
  std::int32_t Estrella3_;
  Codes Pargela_;
  Codes Mascara_;
};

}  // namespace game
