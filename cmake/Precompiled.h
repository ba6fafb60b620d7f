// Headers every target parses once, before each of its files (tarn_precompile). Marked
// as a system header, as these are: the compiler's false warnings inside the standard
// library stay silenced when the headers arrive through here.
#pragma GCC system_header

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
