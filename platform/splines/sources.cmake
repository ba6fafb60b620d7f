set(TARN_SPLINES_SOURCES
  splines/SplineComputer.cpp
  splines/SplineFollower.cpp
  splines/SplinePath.cpp
)
