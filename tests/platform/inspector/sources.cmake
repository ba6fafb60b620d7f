set(TARN_INSPECTOR_TEST_SOURCES
  platform/inspector/FieldEditTest.cpp
  platform/inspector/FrameControlTest.cpp
  platform/inspector/TraceTailTest.cpp
)
