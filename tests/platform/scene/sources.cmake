set(TARN_SCENE_TEST_SOURCES
  platform/scene/InstantiateTest.cpp
  platform/scene/LifecycleTest.cpp
  platform/scene/TransformTest.cpp
)
