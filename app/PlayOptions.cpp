/*
 * Turns the command line of tarn-play into a PlayOptions value, or into one message saying what is
 * wrong. The arguments are walked once from left to right; number values all pass through one
 * strict reader, and text values are stored as given. Rules that involve two options are judged
 * after the walk, so the order in which they were typed does not matter. The usage text and the
 * fallback data folder stand apart from the parse and share no state with it.
 */
#include "app/PlayOptions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <type_traits>

namespace tarn {

namespace {

// kOutOfRange is kept apart from kNotANumber so that ParseCount can name the limit; ParseNumber
// treats both as failure.
enum class NumberRead { kRead, kNotANumber, kOutOfRange };

// The one reading of every number option: decimal digits (for a float also a fraction and an
// exponent) and nothing else: no sign, spaces, hex, inf, nan or anything after the number.
template <class Number>
NumberRead ReadNumber(std::string_view text, Number& out) {
  if (text.empty()) return NumberRead::kNotANumber;
  const char first = text.front();
  // std::from_chars would itself take a minus sign, "inf" or "nan" for a float, so the first
  // character is judged before it runs. A float may start with a point: ".5" reads as 0.5, while a
  // whole number may not.
  if (!(first >= '0' && first <= '9') && !(std::is_floating_point_v<Number> && first == '.')) {
    return NumberRead::kNotANumber;
  }
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // This test comes before the range test because from_chars moves ptr past all the digits even
  // when the value does not fit. So "99999999999999999999" is out of range, but
  // "99999999999999999999x" is not a number. Text without a match leaves ptr at the start, which
  // also ends here.
  if (ptr != end) return NumberRead::kNotANumber;
  if (ec == std::errc::result_out_of_range) return NumberRead::kOutOfRange;
  if (ec != std::errc()) return NumberRead::kNotANumber;
  if constexpr (std::is_floating_point_v<Number>)
    if (!std::isfinite(out)) return NumberRead::kNotANumber;
  return NumberRead::kRead;
}

// For callers with a single message for every bad value; `out` is to be used only when this
// returns true.
template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
  return ReadNumber(text, out) == NumberRead::kRead;
}

// A whole number for `option`: a number beyond the largest one is told apart from text that is
// no number at all.
// `noun` names what is counted ("frames"), or is empty.
bool ParseCount(const std::string& option, const std::string& text, const std::string& noun,
                uint64_t& out, std::string& error) {
  // Carries its own leading space, so the messages join up with or without a noun: "a whole number
  // of frames", or just "a whole number".
  const std::string counted = noun.empty() ? "" : " " + noun;
  switch (ReadNumber(text, out)) {
    case NumberRead::kRead:
      return true;
    case NumberRead::kOutOfRange:
      error = option + " is out of range: at most " +
              std::to_string(std::numeric_limits<uint64_t>::max()) + counted + ", got '" + text +
              "'";
      return false;
    case NumberRead::kNotANumber:
      break;
  }
  error = option + " expects a whole number" + (noun.empty() ? "" : " of" + counted) + ", got '" +
          text + "'";
  return false;
}

}  // namespace

// The limits in this text are typed by hand: the largest count has to match uint64_t in
// ParseCount, and the bounds of --dt and --screen the tests in ParsePlayOptions.
std::string PlayUsage() {
  return "usage: tarn-play [options]\n"
         "  --content DIR     content folder (default: content)\n"
         "  --scene NAME      scene to start (default: the first of the build list)\n"
         "  --frames N        frames to run, 0 to 18446744073709551615 (default 600 when\n"
         "                    headless; in a window, until it is closed or Esc is pressed)\n"
         "  --dt SECONDS      fixed frame delta (default 1/60 when headless; in a window, the\n"
         "                    real frame time, at most 0.1): greater than 0\n"
         "                    and at most 1, and still above 0 as a 32-bit float (about\n"
         "                    1.4e-45 or more)\n"
         "  --seed N          seed of the shared random generator, 0 to\n"
         "                    18446744073709551615 (default 0)\n"
         "  --screen WxH      the game's screen size in pixels, 1 to 16384 a side (default\n"
         "                    1080x1920); a window may show it scaled down to fit the desktop\n"
         "  --data-dir DIR    preference store and other stored data\n"
         "                    (default: $XDG_DATA_HOME/tarn or ~/.local/share/tarn)\n"
         "  --trace FILE      write the trace, one JSON object per line ('-': stdout)\n"
         "  --input FILE      play scripted input, one JSON record per line\n"
         "  --record FILE     write the run's input (the window's, or the played file's) as\n"
         "                    scripted input that --input replays ('-': stdout)\n"
         "  --check           check every scene, template and data asset and exit\n"
         "  --headless        run without a window (the default when there is no display)\n"
         "  --window          insist on a window: without a display, exit 2\n"
         "  --screenshot FILE write the last frame as a PNG file (needs a window and at\n"
         "                    least one frame)\n"
         "  --debug-panel     open the debug panel at the start (needs a window; F1 toggles\n"
         "                    it)\n"
         "  --debug-select PATH\n"
         "                    the same, with the object at PATH (\"Canvas/Label\") selected\n"
         "  --help            show this text\n"
         "  --version         show the version\n"
         "numbers are plain decimal: no sign, spaces, hex, inf or nan; leading zeros are\n"
         "  decimal too (010 is ten)\n"
         "exit status: 0 success, 1 run-time failure, 2 bad options or content\n"
         "             (or a data folder that cannot be used)\n";
}

// A repeated option overwrites its earlier value. --help and --version do not end the walk, so a
// bad option after them is still an error.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  PlayOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current one, whatever it looks like: "--scene --check" asks for
    // a scene named "--check". An empty value is refused because an empty string in PlayOptions
    // means the option was not given.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      // Moves the loop's own index, captured by reference, so the value is not read again as an
      // option.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--debug-panel") {
      o.debugPanel = true;
    } else if (a == "--debug-select") {
      if (!value(o.debugSelect)) return std::nullopt;
      // Selecting an object implies the open panel, so --debug-panel need not be given too.
      o.debugPanel = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--content") {
      if (!value(o.content)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--trace") {
      if (!value(o.trace)) return std::nullopt;
    } else if (a == "--input") {
      if (!value(o.input)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(o.record)) return std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      uint64_t n = 0;
      if (!ParseCount(a, v, "frames", n, error)) return std::nullopt;
      // Stored only once it is read, so an absent --frames stays distinct from --frames 0.
      o.frames = n;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseCount(a, v, "", o.seed, error)) return std::nullopt;
    } else if (a == "--dt") {
      if (!value(v)) return std::nullopt;
      // Read as a double and then tried as a float: 1e-46 is above 0 as a double but rounds to 0
      // as a float, so it is refused.
      double dt = 0;
      // The engine steps in float: a delta that becomes 0 there would stop the clock.
      if (!ParseNumber(v, dt) || dt <= 0.0 || dt > 1.0 || !(static_cast<float>(dt) > 0.0f)) {
        error =
            "--dt expects seconds greater than 0 and at most 1 (and above 0 as a float), got '" +
            v + "'";
        return std::nullopt;
      }
      o.dt = dt;
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      // Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "10x20x30" leaves "20x30",
      // which is no number. The npos test has to stay first, since npos + 1 wraps to 0 and the
      // height would be read from the whole text.
      const auto x = v.find('x');
      uint64_t w = 0;
      uint64_t h = 0;
      if (x == std::string::npos || !ParseNumber(std::string_view(v).substr(0, x), w) ||
          !ParseNumber(std::string_view(v).substr(x + 1), h) || w == 0 || h == 0 || w > 16384 ||
          h > 16384) {
        error = "--screen expects WIDTHxHEIGHT in pixels (1 to 16384), got '" + v + "'";
        return std::nullopt;
      }
      // Both sides are at most 16384 here, so the narrowing to int loses nothing.
      o.screen = std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // Judged after the loop, so "--headless --window" and "--window --headless" are refused alike.
  if (const char* needs = WindowOption(o); o.headless && needs != nullptr) {
    error = std::string(needs) + " needs a window, which --headless rules out";
    return std::nullopt;
  }
  // With no frame drawn the picture would be the window's blank image.
  if (!o.screenshot.empty() && o.frames == 0u) {
    // Reached only by an explicit --frames 0: an unset optional does not compare equal to 0.
    error = "--screenshot needs at least one frame; --frames is 0";
    return std::nullopt;
  }
  return o;
}

// --debug-select is tested before --debug-panel because it sets debugPanel as well; the other
// order would name an option the user may not have typed.
const char* WindowOption(const PlayOptions& options) {
  if (options.window) return "--window";
  if (!options.debugSelect.empty()) return "--debug-select";
  if (options.debugPanel) return "--debug-panel";
  if (!options.screenshot.empty()) return "--screenshot";
  return nullptr;
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the folder would become "/tarn" at
  // the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::string(xdg) + "/tarn";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::string(home) + "/.local/share/tarn";
  return "tarn-data";
}

}  // namespace tarn
