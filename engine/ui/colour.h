#pragma once

namespace engine {

/// A colour as linear RGBA floats, each 0..1.
struct Colour {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  bool operator==(const Colour&) const = default;
};

}  // namespace engine
