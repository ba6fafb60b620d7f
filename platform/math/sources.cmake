set(TARN_MATH_SOURCES
  math/LayerNames.cpp
  math/Quaternion.cpp
  math/Vector3.cpp
)
