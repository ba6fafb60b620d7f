set(TARN_INSPECTOR_SOURCES
  inspector/FieldEdit.cpp
  inspector/FrameControl.cpp
  inspector/Inspector.cpp
  inspector/TraceTail.cpp
)
