set(TARN_INPUT_TEST_SOURCES
  platform/input/GesturesTest.cpp
  platform/input/InputTest.cpp
  platform/input/InputScriptTest.cpp
  platform/input/JoystickTest.cpp
  platform/input/SwipeRecognizerTest.cpp
  platform/input/TapRecognizerTest.cpp
)
