// The tests' shared headers, parsed once for the whole test executable (tarn_precompile).
#pragma GCC system_header

#include <gtest/gtest.h>

#include "cmake/Precompiled.h"
