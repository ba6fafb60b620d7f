set(TARN_HAPTICS_SOURCES
  haptics/DesktopHaptics.cpp
  haptics/HapticPlayer.cpp
  haptics/Haptics.cpp
)
