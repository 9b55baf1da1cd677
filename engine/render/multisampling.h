#pragma once
// Whether to draw multisampled, chosen by what the GPU can afford: a software rasteriser
// (Mesa's llvmpipe or softpipe, SwiftShader, Microsoft's WARP) pays for every sample on the
// CPU, several times the frame's cost and tens of MiB, so it draws without; a real GPU draws
// with. The environment setting GF_MULTISAMPLE=on|off forces either.

#include <string>
#include <string_view>

namespace engine {

/// What a program asks for; GF_MULTISAMPLE, where set, forces its own value over any of them.
enum class Multisampling {
  Auto,  ///< on unless the renderer rasterises in software
  On,
  Off,
};

/// Whether a GL_RENDERER string names a software rasteriser.
bool isSoftwareRenderer(std::string_view glRenderer);

/// `wanted`, unless GF_MULTISAMPLE's value (`setting`, null when unset) forces on or off.
Multisampling multisamplingSetting(Multisampling wanted, const char* setting);

struct MultisampleChoice {
  int samples = 0;
  std::string reason;  ///< one line for the log: what was chosen and why
};

/// The samples to ask for (`samples` when on, else 0) on the renderer named `glRenderer`.
MultisampleChoice chooseMultisampling(Multisampling wanted, int samples, std::string_view glRenderer);

}  // namespace engine
