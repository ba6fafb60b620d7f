/*
 * Keeps one SDL playback device that is fed by queueing rather than by a callback, a nonzero
 * device id marking it as open. While open it holds one count on SDL's audio subsystem, which
 * Close gives back; the destructor closes too.
 */
#include "platform/audio/internal/SdlAudioOutput.h"

#include <SDL.h>

namespace tarn::internal {

SdlAudioOutput::~SdlAudioOutput() {
  Close();
}

bool SdlAudioOutput::Open(int rate, std::string& error) {
  if (IsOpen()) return true;
  // Subsystems are counted by SDL, so this leaves a window opened by others alone.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread: nothing runs on SDL's thread
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = SDL_GetError();
    // Gives back the count taken above, since Close does nothing while device_ is 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = id;
  // SDL opens devices paused; without this the queue would not drain.
  SDL_PauseAudioDevice(id, 0);
  return true;
}

void SdlAudioOutput::Close() {
  if (!IsOpen()) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t SdlAudioOutput::QueuedFrames() const {
  if (!IsOpen()) return 0;
  // A stereo float frame is 8 bytes, so 16384 queued bytes are 2048 frames.
  return SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float));
}

bool SdlAudioOutput::Queue(std::span<const float> samples, std::string& error) {
  if (!IsOpen() || samples.empty()) return true;
  if (SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes())) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace tarn::internal
