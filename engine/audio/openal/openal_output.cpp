/*
 * Opens the device first and builds the VoiceOutput only if that worked, handing it ownership; a
 * failed open reaches the caller as null.
 */
#include "engine/audio/openal/openal_output.h"

#include <utility>

#include "engine/audio/openal/openal_device.h"

namespace engine {

std::unique_ptr<VoiceOutput> makeOpenAlOutput(const SoundLibrary& clips, const OpenAlDef& device,
                                              const VoiceOutputDef& voices) {
  std::unique_ptr<OpenAlDevice> opened = OpenAlDevice::open(device);
  if (opened == nullptr) return nullptr;
  return std::make_unique<VoiceOutput>(std::move(opened), clips, voices);
}

}  // namespace engine
