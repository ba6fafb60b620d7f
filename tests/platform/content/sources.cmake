set(TARN_CONTENT_TEST_SOURCES
  platform/content/ContentTest.cpp
  platform/content/SceneLoadTest.cpp
)
