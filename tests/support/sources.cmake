set(TARN_TEST_SUPPORT_SOURCES
  support/HookComponent.cpp
  support/ProbeComponent.cpp
  support/SceneFixture.cpp
)
