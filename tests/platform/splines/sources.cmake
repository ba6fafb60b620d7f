set(TARN_SPLINES_TEST_SOURCES
  platform/splines/SplineComputerTest.cpp
  platform/splines/SplineFollowerTest.cpp
  platform/splines/SplinePathTest.cpp
)
