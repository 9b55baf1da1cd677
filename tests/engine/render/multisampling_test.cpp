// Multisampling by what the GPU affords: a software rasteriser draws without it, a real GPU
// with it, and GF_MULTISAMPLE's value forces either.

#include "engine/render/multisampling.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A name has to be matched with care: the Radeon string mentions LLVM just as llvmpipe's does, yet
// it is a real GPU, and the ANGLE string has SwiftShader in its middle. An empty name counts as
// hardware.
TEST(MultisamplingTest, SoftwareRasterisersAreKnownByTheirRendererNames) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"Microsoft Basic Render Driver", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6800 (radeonsi, navi21, LLVM 15.0.6, DRM 3.49)", false},
      {"Adreno (TM) 640", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

// The setting is merged with the program's choice first, and the renderer's name matters only if
// the result is still Auto. For Off with "on" on softpipe, the merge gives On, so 4 samples are
// used although the renderer is software. "OFF" shows that case is ignored.
TEST(MultisamplingTest, TheSettingForcesEitherWayAndAutoFollowsTheRenderer) {
  const struct {
    Multisampling wanted;
    const char* setting;
    const char* renderer;
    int samples;
  } cases[] = {
      {Multisampling::Auto, nullptr, "llvmpipe (LLVM 15.0.6, 256 bits)", 0},
      {Multisampling::Auto, nullptr, "Mali-G78", 4},
      {Multisampling::Auto, "on", "llvmpipe (LLVM 15.0.6, 256 bits)", 4},
      {Multisampling::Auto, "OFF", "Mali-G78", 0},
      {Multisampling::Auto, "1", "softpipe", 4},
      {Multisampling::Auto, "0", "Mali-G78", 0},
      {Multisampling::Auto, "maybe", "softpipe", 0},  // not a setting: as if unset
      {Multisampling::On, nullptr, "softpipe", 4},     // the program's own choice
      {Multisampling::Off, nullptr, "Mali-G78", 0},
      {Multisampling::On, "off", "Mali-G78", 0},       // the setting forces over it
      {Multisampling::Off, "on", "softpipe", 4},
  };
  for (const auto& c : cases) {
    const MultisampleChoice choice =
        chooseMultisampling(multisamplingSetting(c.wanted, c.setting), 4, c.renderer);
    EXPECT_EQ(choice.samples, c.samples) << c.renderer << " with " << (c.setting ? c.setting : "no setting");
    // The reason has to agree with the outcome, since it is the text that explains the choice to a
    // reader.
    EXPECT_NE(choice.reason.find(choice.samples > 0 ? "4x multisampling" : "multisampling off"), std::string::npos)
        << choice.reason;
  }
  // On cannot raise a request for zero samples.
  EXPECT_EQ(chooseMultisampling(Multisampling::On, 0, "Mali-G78").samples, 0) << "none asked for";
}

}  // namespace
}  // namespace engine
