set(TARN_CONTENT_TEST_SOURCES
  platform/content/ContentFilesTest.cpp
  platform/content/ContentTest.cpp
  platform/content/JsonReaderTest.cpp
  platform/content/PhysicsFileTest.cpp
  platform/content/SceneLoadTest.cpp
)
