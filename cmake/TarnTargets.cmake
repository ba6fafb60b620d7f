# Shared settings for the project's own targets.

add_library(tarn_warnings INTERFACE)
target_compile_options(tarn_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion -Wnull-dereference
  -Werror)

add_library(tarn_sanitize INTERFACE)
if(TARN_SANITIZE)
  target_compile_options(tarn_sanitize INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(tarn_sanitize INTERFACE -fsanitize=address,undefined)
endif()

# tarn_library(NAME SOURCES... DEPENDS libs...)
# A subsystem library. Component kinds register themselves from static objects in
# their own .cpp, so executables link these libraries whole (see tarn_link_kinds).
function(tarn_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} tarn_sanitize PRIVATE tarn_warnings)
endfunction()

# Links subsystem libraries into an executable without dropping the object files
# whose only job is to register component kinds.
function(tarn_link_kinds target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
