set(TARN_CORE_TEST_SOURCES
  platform/core/EngineTest.cpp
  platform/core/EventTest.cpp
  platform/core/HandleTest.cpp
  platform/core/SceneLoaderTest.cpp
)
