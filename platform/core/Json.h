#pragma once
#include <nlohmann/json.hpp>

namespace tarn {
using Json = nlohmann::json;
}
