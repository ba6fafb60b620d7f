set(TARN_AUDIO_TEST_SOURCES
  platform/audio/AudioContentTest.cpp
  platform/audio/AudioDeviceTest.cpp
  platform/audio/AudioMixerTest.cpp
  platform/audio/AudioSourceTest.cpp
  platform/audio/WavDecoderTest.cpp
)
