#pragma once

#include <cstddef>
#include <vector>

namespace game {

/// One place of a vehicle's seat list: a world position and Euler angles in degrees (applied
/// about z, then x, then y). A plain value, never placed in a scene.
class controlPosicion {
 public:
  controlPosicion(float PX, float PY, float PZ, float RX, float RY, float RZ)
      : PX_(PX), PY_(PY), PZ_(PZ), RX_(RX), RY_(RY), RZ_(RZ) {}

  /// x of the position (along the cabin), world units.
  float getsetPX() const { return PX_; }
  void getsetPX(float value) { PX_ = value; }
  /// y of the position (up), world units.
  float getsetPY() const { return PY_; }
  void getsetPY(float value) { PY_ = value; }
  /// z of the position (across the cabin), world units.
  float getsetPZ() const { return PZ_; }
  void getsetPZ(float value) { PZ_ = value; }
  /// Rotation about x, degrees.
  float getsetRX() const { return RX_; }
  void getsetRX(float value) { RX_ = value; }
  /// Rotation about y (the heading), degrees.
  float getsetRY() const { return RY_; }
  void getsetRY(float value) { RY_ = value; }
  /// Rotation about z, degrees.
  float getsetRZ() const { return RZ_; }
  void getsetRZ(float value) { RZ_ = value; }

 private:
  float PX_;
  float PY_;
  float PZ_;
  float RX_;
  float RY_;
  float RZ_;
};

/// A run of consecutive places written as the seat tables write them: each coordinate list
/// holds one value shared by the whole run or one value per place, in index order.
struct SeatRun {
  std::size_t first = 0;
  std::size_t last = 0;
  std::vector<float> px;
  std::vector<float> py;
  std::vector<float> pz;
  float ry = 0;
  float rx = 0;
  float rz = 0;
};

/// Appends the places of `run` to `list`. Throws std::logic_error when the run does not start
/// at the end of the list or a coordinate list is neither one value nor one per place.
void appendSeatRun(std::vector<controlPosicion>& list, const SeatRun& run);

}  // namespace game
