set(TARN_CAMERA_SOURCES
  camera/Camera.cpp
  camera/CameraBrain.cpp
  camera/CameraRegistry.cpp
  camera/VirtualCamera.cpp
  camera/VirtualCameraSystem.cpp
)
