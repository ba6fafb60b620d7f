set(TARN_CAMERA_TEST_SOURCES
  platform/camera/CameraTest.cpp
  platform/camera/VirtualCameraTest.cpp
)
