#pragma once

#include <span>

namespace engine {

/// The TrueType file of the UI font (DejaVu Sans Bold), compiled into the program.
std::span<const unsigned char> embeddedFontBytes();

}  // namespace engine
