set(TARN_PHYSICS_TEST_SOURCES
  platform/physics/ContactRecorder.cpp
  platform/physics/ContactTest.cpp
  platform/physics/QueryTest.cpp
  platform/physics/RigidbodyTest.cpp
)
