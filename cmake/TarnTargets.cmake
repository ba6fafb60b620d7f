# Shared settings for the project's own targets.

add_library(tarn_warnings INTERFACE)
target_compile_options(tarn_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
  -Werror
  # GCC 12 reports -Wrestrict falsely inside std::string's operator+ at -O3 (GCC bug
  # 105329); -Wnull-dereference is left off for its false reports in the standard headers.
  -Wno-restrict)

add_library(tarn_sanitize INTERFACE)
if(TARN_SANITIZE)
  target_compile_options(tarn_sanitize INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(tarn_sanitize INTERFACE -fsanitize=address,undefined)
endif()
# A fuzz build gives every library libFuzzer's coverage hooks besides the sanitizers; only
# the fuzz executables link libFuzzer itself (tests/fuzz).
if(TARN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARN_FUZZ needs clang (libFuzzer); use the fuzz preset")
  endif()
  target_compile_options(tarn_sanitize INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_link_options(tarn_sanitize INTERFACE -fsanitize=address,undefined)
endif()

# tarn_precompile(TARGET [HEADER])
# The JSON library's header is read by nearly every file (through Kind.h) and costs more
# to parse than most files themselves: a target parses it, and the rest of its shared
# headers (cmake/Precompiled.h unless HEADER is given), once. Not in GCC's optimised
# builds: there, GCC 12 reports false bounds warnings (-Warray-bounds,
# -Wstringop-overflow) in std::string's inlined code once it arrives precompiled.
function(tarn_precompile target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release")
    return()
  endif()
  set(header ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
  if(ARGC GREATER 1)
    set(header ${ARGV1})
  endif()
  target_precompile_headers(${target} PRIVATE ${header})
endfunction()

# tarn_library(NAME SOURCES... DEPENDS libs...)
# A subsystem library. Component kinds register themselves from static objects in
# their own .cpp, which a static archive would drop when nothing refers to them, so
# subsystems are object libraries: every object file reaches the executable.
function(tarn_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} tarn_sanitize PRIVATE tarn_warnings)
  tarn_precompile(${name})
endfunction()

# Links subsystem libraries into an executable. Object files of an object library
# reach only the targets that name it directly, so an executable lists every
# subsystem it uses, dependencies included.
function(tarn_link_kinds target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
