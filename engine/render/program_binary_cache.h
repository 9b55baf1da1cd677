#pragma once
// Linked shader programs kept between runs in the driver's own binary form, so that a later run
// can hand them back instead of compiling: on a software rasteriser the GLSL compiler's first
// use costs milliseconds and megabytes before the first frame. A cache: anything may be missing,
// stale or damaged, and the driver refuses what it cannot use.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A program as the driver gave it: its binary format and bytes.
struct ProgramBinary {
  std::uint32_t format = 0;
  std::vector<unsigned char> bytes;
};

class ProgramBinaryCache {
 public:
  virtual ~ProgramBinaryCache() = default;
  /// What was stored under `key` (a short name of letters and digits), or nullopt.
  virtual std::optional<ProgramBinary> load(std::string_view key) const = 0;
  /// Keeps `binary` under `key` for later runs. A cache: failing to keep it is not an error.
  virtual void store(std::string_view key, const ProgramBinary& binary) = 0;
};

/// A cache key of 16 hex digits over `parts` (the driver's name and version and the sources):
/// the same parts always give the same key, on every run.
std::string programBinaryKey(std::span<const std::string_view> parts);

}  // namespace engine
