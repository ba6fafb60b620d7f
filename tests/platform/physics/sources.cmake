set(TARN_PHYSICS_TEST_SOURCES
  platform/physics/BodyOptionsTest.cpp
  platform/physics/ContactRecorder.cpp
  platform/physics/ContactTest.cpp
  platform/physics/MeshColliderTest.cpp
  platform/physics/QueryTest.cpp
  platform/physics/RigidbodyTest.cpp
)
