set(TARN_WINDOW_SOURCES
  render/backend/GlFunctions.cpp
  render/backend/GlOverlayTriangles.cpp
  render/backend/GlRenderer.cpp
  window/Window.cpp
  window/backend/ImGuiLayer.cpp
  window/backend/DebugPanelView.cpp
)
