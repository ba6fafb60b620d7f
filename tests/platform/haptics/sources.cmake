set(TARN_HAPTICS_TEST_SOURCES
  platform/haptics/HapticsTest.cpp
)
