set(TARN_DEBUG_TEST_SOURCES
  platform/debug/FieldEditTest.cpp
  platform/debug/FrameControlTest.cpp
  platform/debug/TraceTailTest.cpp
)
