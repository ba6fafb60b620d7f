set(TARN_TEST_SUPPORT_SOURCES
  support/ProbeComponent.cpp
  support/SceneFixture.cpp
)
