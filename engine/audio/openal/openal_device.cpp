/*
 * Drives OpenAL through one device and one context. open() must succeed before anything else can
 * run, since every al call acts on the current context. Clips become buffers and voices become
 * sources, and the ids handed out are OpenAL's own names, with 0 for failure. The object records
 * both kinds so that its destructor can release them.
 */
#include "engine/audio/openal/openal_device.h"

#include <algorithm>

#include "engine/audio/openal/openal_space.h"
#include "engine/audio/openal/quiet_sound_libraries.h"

namespace engine {

std::unique_ptr<OpenAlDevice> OpenAlDevice::open(const OpenAlDef& def) {
  ALCdevice* device = nullptr;
  {
    // Lives only for this block, so ALSA's own handler is back before the context is made.
    const QuietAlsaErrors quiet;
    device = alcOpenDevice(def.deviceName.empty() ? nullptr : def.deviceName.c_str());
  }
  if (device == nullptr) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // The model belongs to the context, so it is set once that is current. With the default
  // OpenAlDef, a sound 750 units away plays at 250 / (250 + 0.5 * (750 - 250)) = 0.5 of its gain.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alGetError();
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, def));
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context, const OpenAlDef& def)
    : device_(device), context_(context), def_(def) {}

OpenAlDevice::~OpenAlDevice() {
  // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still uses.
  if (!sources_.empty()) {
    alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  }
  if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  // A context must not be current when it is destroyed, and the device can close only after its
  // contexts are gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

std::uint32_t OpenAlDevice::uploadClip(const SoundClip& clip) {
  if (clip.samples.empty() || clip.sampleRateHz <= 0) return 0;
  const std::vector<std::int16_t> pcm = toPcm16(clip);
  // Clears any older error, which the checks below would otherwise take for a failure of this
  // upload.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               clip.sampleRateHz);
  if (alGetError() != AL_NO_ERROR) {
    // The buffer is not in buffers_ yet, so the destructor would not free it.
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.push_back(buffer);
  return buffer;
}

std::uint32_t OpenAlDevice::createVoice() {
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  sources_.push_back(source);
  return source;
}

void OpenAlDevice::play(std::uint32_t voice, const VoicePlay& play) {
  // OpenAL rejects a new buffer on a source that is playing or paused.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(play.clip));
  alSourcef(voice, AL_GAIN, play.gain);
  alSourcei(voice, AL_LOOPING, play.loop ? AL_TRUE : AL_FALSE);
  if (play.positional) {
    const Vec3 at = toOpenAlSpace(play.worldPosition);
    // A voice may have been played unpositioned before, so everything the other branch changes is
    // set again here.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(voice, AL_POSITION, at.x, at.y, at.z);
    alSourcef(voice, AL_REFERENCE_DISTANCE, def_.referenceDistance);
    alSourcef(voice, AL_ROLLOFF_FACTOR, def_.rolloffFactor);
    alSourcef(voice, AL_MAX_DISTANCE, def_.maxDistance);
  } else {
    // Sits exactly on the listener and follows it; zero rolloff keeps distance out of the gain.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice, AL_POSITION, 0, 0, 0);
    alSourcef(voice, AL_ROLLOFF_FACTOR, 0);
  }
  alSourcePlay(voice);
}

void OpenAlDevice::stop(std::uint32_t voice) {
  alSourceStop(voice);
  // Detaches the clip, so this voice no longer keeps its buffer in use.
  alSourcei(voice, AL_BUFFER, 0);
}

void OpenAlDevice::pause(std::uint32_t voice) {
  alSourcePause(voice);
}

void OpenAlDevice::resume(std::uint32_t voice) {
  // Playing a source that is not paused would start it from the beginning.
  if (state(voice) == VoiceState::Paused) alSourcePlay(voice);
}

void OpenAlDevice::setGain(std::uint32_t voice, float gain) {
  alSourcef(voice, AL_GAIN, gain);
}

VoiceState OpenAlDevice::state(std::uint32_t voice) {
  // A failed query writes nothing, so the voice then reads as Idle.
  ALint value = AL_INITIAL;
  alGetSourcei(voice, AL_SOURCE_STATE, &value);
  switch (value) {
    case AL_PLAYING: return VoiceState::Playing;
    case AL_PAUSED: return VoiceState::Paused;
    // Covers both a voice never started and one that has finished.
    default: return VoiceState::Idle;
  }
}

void OpenAlDevice::setListener(Vec3 position, Quat rotation) {
  // Takes the same mirroring as the voices' positions, so directions between them agree.
  const Vec3 at = toOpenAlSpace(position);
  alListener3f(AL_POSITION, at.x, at.y, at.z);
  const std::array<float, 6> orientation = openAlOrientation(rotation);
  alListenerfv(AL_ORIENTATION, orientation.data());
}

ALenum OpenAlDevice::takeError() {
  return alGetError();
}

std::string OpenAlDevice::deviceName() const {
  const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return name == nullptr ? std::string() : std::string(name);
}

}  // namespace engine
