set(TARN_TIME_TEST_SOURCES
  platform/time/RoutineTest.cpp
)
