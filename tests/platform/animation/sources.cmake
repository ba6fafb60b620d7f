set(TARN_ANIMATION_TEST_SOURCES
  platform/animation/AnimatorContentTest.cpp
  platform/animation/AnimatorFixture.cpp
  platform/animation/AnimatorTest.cpp
)
# The shipped character is played from the repository's own content folder.
set_source_files_properties(platform/animation/AnimatorContentTest.cpp PROPERTIES
  COMPILE_DEFINITIONS TARN_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
