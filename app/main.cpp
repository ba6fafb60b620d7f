// tarn-play: runs the game from its content folder, or checks the content.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "app/PlayRun.h"

namespace {

constexpr const char* kVersion = "tarn-play 0.1.0";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = tarn::ParsePlayOptions(args, error);
  if (!options) {
    std::cerr << "tarn-play: " << error << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << tarn::PlayUsage();
    return 0;
  }
  if (options->version) {
    std::cout << kVersion << '\n';
    return 0;
  }
  try {
    return options->check ? tarn::CheckPlay(*options, std::cout)
                          : tarn::RunPlay(*options, std::cout, std::cerr);
  } catch (const std::filesystem::filesystem_error& e) {
    // Files and folders the options name (content, data, trace): the user's to fix.
    std::cerr << "tarn-play: "
              << (e.path1().empty() ? std::string() : "'" + e.path1().string() + "': ")
              << e.code().message() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "tarn-play: " << e.what() << '\n';
    return 1;
  }
}
