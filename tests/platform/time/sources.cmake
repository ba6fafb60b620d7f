set(TARN_TIME_TEST_SOURCES
  platform/time/ClockTest.cpp
  platform/time/RoutineTest.cpp
)
