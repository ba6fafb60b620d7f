set(TARN_RENDER_TEST_SOURCES
  platform/render/FrameBuilderTest.cpp
  platform/render/MaterialTest.cpp
  platform/render/MeshFileTest.cpp
  platform/render/ParticleSystemTest.cpp
  platform/render/PrimitivesTest.cpp
  platform/render/RenderPipelineTest.cpp
)
