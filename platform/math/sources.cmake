set(TARN_MATH_SOURCES
  math/LayerNames.cpp
  math/Matrix4x4.cpp
  math/Quaternion.cpp
  math/Vector3.cpp
)
