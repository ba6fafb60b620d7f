set(TARN_CORE_TEST_SOURCES
  platform/core/CodecTest.cpp
  platform/core/EventTest.cpp
  platform/core/HandleTest.cpp
)
