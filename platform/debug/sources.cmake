set(TARN_DEBUG_SOURCES
  debug/FieldEdit.cpp
  debug/FrameControl.cpp
  debug/DebugPanel.cpp
  debug/TraceTail.cpp
)
