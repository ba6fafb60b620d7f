set(TARN_CORE_TEST_SOURCES
  platform/core/ConnectionTest.cpp
  platform/core/EventTest.cpp
  platform/core/HandleTableTest.cpp
  platform/core/HandleTest.cpp
  platform/core/ObjectPoolTest.cpp
)
