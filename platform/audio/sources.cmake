# The audio device is SDL's; only internal/SdlAudioOutput.cpp includes it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARN_AUDIO_SDL2 REQUIRED IMPORTED_TARGET sdl2)

set(TARN_AUDIO_SOURCES
  audio/AudioClip.cpp
  audio/AudioMixer.cpp
  audio/AudioService.cpp
  audio/AudioSource.cpp
  audio/WavDecoder.cpp
  audio/internal/SdlAudioOutput.cpp
)
set(TARN_AUDIO_DEPENDS PkgConfig::TARN_AUDIO_SDL2)
