/*
 * Settles how many samples to draw with and words the reason for the log. multisamplingSetting()
 * lets a setting's text override the wanted mode, and chooseMultisampling() turns a mode, a sample
 * count and a renderer name into the final choice.
 */
#include "engine/render/multisampling.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// Looks for any of the words inside the lowercased name, so the words themselves must be
// lowercase. An empty name matches none and counts as hardware.
bool isSoftwareRenderer(std::string_view glRenderer) {
  static constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swiftshader", "software",
                                                             "microsoft basic render"};
  const std::string name = lower(glRenderer);
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&name](std::string_view word) { return name.find(word) != std::string::npos; });
}

// Case is ignored, so "ON" works; unknown text such as "yes" leaves the wanted mode as it was.
Multisampling multisamplingSetting(Multisampling wanted, const char* setting) {
  if (!setting) return wanted;
  const std::string value = lower(setting);
  if (value == "on" || value == "1") return Multisampling::On;
  if (value == "off" || value == "0") return Multisampling::Off;
  return wanted;
}

MultisampleChoice chooseMultisampling(Multisampling wanted, int samples, std::string_view glRenderer) {
  const std::string renderer = glRenderer.empty() ? std::string("an unnamed renderer") : std::string(glRenderer);
  // This comes before the mode, so even On yields 0 when one sample or fewer is asked for.
  if (samples <= 1) return {0, "multisampling off: none asked for"};
  switch (wanted) {
    case Multisampling::On:
      return {samples, std::to_string(samples) + "x multisampling on " + renderer + " (asked for, or GF_MULTISAMPLE=on)"};
    case Multisampling::Off: return {0, "multisampling off on " + renderer + " (asked for, or GF_MULTISAMPLE=off)"};
    case Multisampling::Auto: break;
  }
  if (isSoftwareRenderer(glRenderer)) {
    return {0, "multisampling off: " + renderer + " rasterises in software (GF_MULTISAMPLE=on forces it)"};
  }
  return {samples, std::to_string(samples) + "x multisampling on " + renderer};
}

}  // namespace engine
