// The audio output device; SDL's audio thread pulls stereo float samples from the callback.
#include "engine/backend/sdl/sdl_platform_impl.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Opens one SDL output device and feeds it from the caller's callback. StartAudio stores the
// callback and rate in Impl, and FillAudio reads them there on SDL's audio thread.
void FillAudio(void* user, Uint8* stream, int len) {
  auto* impl = static_cast<SdlPlatform::Impl*>(user);
  auto* samples = reinterpret_cast<float*>(stream);
  int frames = len / int(sizeof(float) * 2);
  if (impl->audioCallback)
    impl->audioCallback(samples, frames, impl->audioRate);
  else
    SDL_memset(stream, 0, size_t(len));
}

}  // namespace

bool SdlPlatform::StartAudio(AudioCallback callback) {
  Impl& m = *impl_;
  // A repeated call keeps the running device and drops the new callback.
  if (m.audioDevice) return true;
  if (!m.options.audio) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio output: ") + SDL_GetError());
    return false;
  }
  m.audioCallback = std::move(callback);
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = FillAudio;
  want.userdata = &m;
  // Only the rate may differ from the request; SDL converts the rest, so FillAudio can count on
  // stereo floats.
  m.audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!m.audioDevice) {
    Log::Warning(std::string("No audio output: ") + SDL_GetError());
    return false;
  }
  // Set while the device is still paused, before the first callback reads it.
  m.audioRate = have.freq;
  SDL_PauseAudioDevice(m.audioDevice, 0);
  return true;
}

}  // namespace engine
