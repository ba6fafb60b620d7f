#pragma once
// PlayOptions: the command line of tarn-play.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarn {

struct PlayOptions {
  std::string content = "content";
  std::string scene;  ///< empty: the first scene of the build list
  std::optional<uint64_t> frames;
  /// Seconds per frame: greater than 0, at most 1, and greater than 0 as a float.
  std::optional<double> dt;
  uint64_t seed = 0;
  std::optional<std::pair<int, int>> screen;
  std::string dataDir;     ///< empty: the user's data folder
  std::string trace;       ///< empty: no trace; "-": standard output
  std::string input;       ///< empty: no scripted input; else an input file (docs/CONTENT.md)
  std::string record;      ///< empty: none; else the file the run's input is recorded into
  std::string screenshot;  ///< empty: none; else a PNG file for the last frame (needs a window)
  bool check = false;
  bool headless = false;
  bool window = false;      ///< a window is required: no display is an error
  bool debugPanel = false;  ///< the debug panel is open from the start (needs a window)
  std::string debugSelect;  ///< empty: none; else the path of the object it shows first
  bool help = false;
  bool version = false;
};

/// Parses argv (without the program name). On a bad option returns nullopt and sets
/// `error` to a message naming the option and the problem.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                            std::string& error);

/// The option that insists on a window (--window, then --debug-select, --debug-panel,
/// --screenshot), as the user wrote it, or null when a run may go without one.
const char* WindowOption(const PlayOptions& options);

/// The usage text of --help.
std::string PlayUsage();

/// The default data folder: $XDG_DATA_HOME/tarn, else $HOME/.local/share/tarn, else
/// ./tarn-data.
std::string DefaultDataDir();

}  // namespace tarn
