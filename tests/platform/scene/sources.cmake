set(TARN_SCENE_TEST_SOURCES
  platform/scene/DestructionTest.cpp
  platform/scene/InstantiateTest.cpp
  platform/scene/LifecycleTest.cpp
  platform/scene/TransformTest.cpp
)
