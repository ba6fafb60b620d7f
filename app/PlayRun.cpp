#include "app/PlayRun.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/PathWithin.h"
#include "platform/core/QuotedText.h"
#include "platform/debug/DebugPanel.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/services/DataFolder.h"
#include "platform/window/Window.h"

namespace tarn {

namespace {

struct Verdict {
  std::string root;
  std::size_t scenes = 0;  // scene files checked, listed or not
  ProblemList problems;
};

// The one judgement of a content folder, shared by --check and the start of a run.
Verdict JudgeContent(const std::string& folder) {
  Engine scratch;
  Content content(folder);
  Verdict verdict{Escaped(content.Root().string()), 0, {}};
  verdict.problems = content.CheckAll(scratch, &verdict.scenes);
  return verdict;
}

// "1 frame", "2 frames".
std::string Counted(uint64_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string ProblemCount(std::size_t count) {
  return Counted(count, "problem");
}

// The debug panel's pause holds whole frames (FrameControl): the window is shown again and its
// clock read each turn, so the frame after the pause is an ordinary one. False once the
// window was closed.
bool HoldWhilePaused(Window& window, Engine& engine) {
  while (!DebugPanel::Of(engine).frames.TakeFrame()) {
    window.Present();
    window.FrameSeconds();
    if (!window.PumpEvents()) return false;
  }
  return true;
}

namespace fs = std::filesystem;

// Why an output could not be opened, from the errno its open left: ": REASON", or empty.
std::string OpenFailure(int error) {
  switch (error) {
    case 0:
      return {};
    case ENOENT:
      return ": no such folder";
    case ENOTDIR:
      return ": a part of the path is not a folder";
    case EACCES:
    case EPERM:
      return ": permission denied";
    case EISDIR:
      return ": it is a folder";
    case EROFS:
      return ": the file system is read-only";
    default:
      return std::string(": ") + std::strerror(error);
  }
}

// Whether `path` is a file with more than one name (a hard link) and one of them lies
// under `folder`: opening it would wipe that file too. Only such files are searched for.
bool NameOfAFileUnder(const std::string& path, const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::hard_link_count(path, ec) < 2 || ec) return false;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    std::error_code same;
    if (it->is_regular_file(same) && fs::equivalent(it->path(), path, same)) return true;
  }
  return false;
}

// What writing the output `path` (given as `option`) would destroy, or empty: opening an
// output truncates it, so it may be neither the input nor another output, nor lie in the
// content or the data folder.
std::string Clobbers(const PlayOptions& options, const char* option, const std::string& path,
                     const fs::path& dataFolder) {
  const fs::path at = ResolvedPath(path);
  const std::pair<const char*, const std::string*> others[] = {
      {"the input file", &options.input},
      {"the trace file", &options.trace},
      {"the recording", &options.record},
      {"the screenshot file", &options.screenshot}};
  for (const auto& [what, other] : others) {
    if (other == &path || other->empty() || (*other == "-" && other != &options.screenshot))
      continue;
    std::error_code ec;
    if (ResolvedPath(*other) == at || fs::equivalent(*other, path, ec))
      return std::string(option) + " '" + path + "' is also " + what;
  }
  if (PathWithin(at, ResolvedPath(options.content)) ||
      NameOfAFileUnder(path, ResolvedPath(options.content)))
    return std::string(option) + " '" + path + "' lies in the content folder '" + options.content +
           "'";
  if (PathWithin(at, ResolvedPath(dataFolder.string())) ||
      NameOfAFileUnder(path, ResolvedPath(dataFolder.string())))
    return std::string(option) + " '" + path + "' lies in the data folder '" + dataFolder.string() +
           "'";
  return {};
}

// Why `folder` cannot hold the stored files, or empty. Inside the content they would be
// read as content (a prefs.json under data/ fails every later check); around it the content
// would sit among them. Links are followed; a folder not made yet goes by its nearest
// existing parent.
std::string DataFolderClash(const std::string& content, const fs::path& folder) {
  const fs::path data = ResolvedPath(folder);
  const fs::path authored = ResolvedPath(content);
  const std::string named = "the data folder '" + folder.string() + "'";
  if (data == authored) return named + " is the content folder";
  if (PathWithin(data, authored)) return named + " lies in the content folder '" + content + "'";
  if (PathWithin(authored, data)) return named + " holds the content folder '" + content + "'";
  return {};
}

}  // namespace

int CheckPlay(const PlayOptions& options, std::ostream& out) {
  const Verdict verdict = JudgeContent(options.content);
  for (const Problem& p : verdict.problems) out << p.ToString() << '\n';
  if (verdict.problems.empty()) {
    out << "tarn-play: " << verdict.root << ": no problems in " << Counted(verdict.scenes, "scene")
        << '\n';
    return 0;
  }
  out << "tarn-play: " << ProblemCount(verdict.problems.size()) << " ("
      << Counted(verdict.scenes, "scene") << " checked)\n";
  return 2;
}

int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  // A window run lasts until the window is closed unless --frames says otherwise.
  const bool tryWindow = !options.headless;
  const char* needWindow = WindowOption(options);
  uint64_t frames = options.frames.value_or(600);
  const double dt = options.dt.value_or(1.0 / 60.0);
  // The summary keeps out of a trace or a recording written to standard output.
  std::ostream& report = options.trace == "-" || options.record == "-" ? err : out;
  if (options.trace == "-" && options.record == "-") {
    err << "tarn-play: --trace and --record cannot both write to standard output\n";
    return 2;
  }

  // What --check reports stops the run, so a run and a check never disagree.
  if (const Verdict verdict = JudgeContent(options.content); !verdict.problems.empty()) {
    for (const Problem& p : verdict.problems) err << p.ToString() << '\n';
    err << "tarn-play: " << ProblemCount(verdict.problems.size())
        << " in the content (see --check); not started\n";
    return 2;
  }

  std::shared_ptr<const InputScript> script;
  if (!options.input.empty()) {
    InputProblemList problems;
    script = std::make_shared<const InputScript>(InputScript::Load(options.input, problems));
    if (!problems.empty()) {
      for (const InputProblem& p : problems) err << p.ToString(options.input) << '\n';
      err << "tarn-play: " << ProblemCount(problems.size()) << " in the input file '"
          << options.input << "'; not started\n";
      return 2;
    }
  }

  // Everything below that the engine's sinks, trace and stores refer to is declared before the
  // engine, so it is still there while the engine shuts down.
  const fs::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  if (const std::string clash = DataFolderClash(options.content, dataDir); !clash.empty()) {
    err << "tarn-play: " << clash << '\n';
    return 2;
  }
  std::string folderError;
  const std::optional<DataFolder> data = DataFolder::Take(dataDir, folderError);
  if (!data) {
    err << "tarn-play: " << folderError << '\n';
    return 2;
  }

  const std::pair<const char*, const std::string*> outputs[] = {
      {"--trace", &options.trace},
      {"--record", &options.record},
      {"--screenshot", &options.screenshot}};
  for (const auto& [option, path] : outputs) {
    if (path->empty() || (*path == "-" && path != &options.screenshot)) continue;
    if (const std::string clash = Clobbers(options, option, *path, data->Path()); !clash.empty()) {
      err << "tarn-play: " << clash << '\n';
      return 2;
    }
  }

  std::ofstream traceFile;
  std::ostream* traceOut = nullptr;
  if (options.trace == "-") {
    traceOut = &out;
  } else if (!options.trace.empty()) {
    errno = 0;
    traceFile.open(options.trace, std::ios::out | std::ios::trunc);
    if (!traceFile) {
      err << "tarn-play: cannot write the trace file '" << options.trace << "'"
          << OpenFailure(errno) << '\n';
      return 2;
    }
    traceOut = &traceFile;
  }
  std::ofstream recordFile;
  std::ostream* recordOut = nullptr;
  if (options.record == "-") {
    recordOut = &out;
  } else if (!options.record.empty()) {
    errno = 0;
    recordFile.open(options.record, std::ios::out | std::ios::trunc);
    if (!recordFile) {
      err << "tarn-play: cannot write the recording '" << options.record << "'"
          << OpenFailure(errno) << '\n';
      return 2;
    }
    recordOut = &recordFile;
  }
  if (!options.screenshot.empty()) {
    // Refused before the run, like a trace file, rather than lost after it. The probe leaves
    // the file as it found it, so that a run that fails leaves no empty picture.
    std::error_code ec;
    const bool existed = fs::exists(options.screenshot, ec) || ec;
    errno = 0;
    std::ofstream probe(options.screenshot, std::ios::out | std::ios::app | std::ios::binary);
    if (!probe) {
      err << "tarn-play: cannot write the screenshot file '" << options.screenshot << "'"
          << OpenFailure(errno) << '\n';
      return 2;
    }
    probe.close();
    if (!existed) fs::remove(ResolvedPath(options.screenshot), ec);
  }
  const std::string traceName = options.trace == "-" ? "the trace to standard output"
                                                     : "the trace file '" + options.trace + "'";
  const std::string recordName = options.record == "-" ? "the recording to standard output"
                                                       : "the recording '" + options.record + "'";
  bool traceFailed = false;
  // Trace records are flushed line by line, so a failing device shows at once.
  auto checkTrace = [&](uint64_t frame) {
    if (traceFailed || traceOut == nullptr || *traceOut) return;
    traceFailed = true;
    err << "tarn-play: cannot write " << traceName << " (at frame " << frame << ")\n";
  };

  int errors = 0;
  std::vector<std::pair<uint64_t, std::string>> scenes;
  uint64_t ran = 0;
  int failedLoads = 0;
  std::string prefsFailure;
  double gameTime = 0.0;
  uint64_t timedFrames = 0;  // frames at the input file's deltas
  bool realTime = false;
  bool screenshotFailed = false;
  bool recordFailed = false;
  {
    Engine engine;
    engine.GetLog().AddSink(Log::StreamSink(err, LogLevel::Warning));
    engine.GetLog().AddSink([&errors](const LogEntry& e) {
      if (e.level == LogLevel::Error) ++errors;
    });
    engine.GetTrace().SetStream(traceOut);
    engine.GetRandom().Seed(options.seed);
    if (options.screen) engine.GetScreen() = {options.screen->first, options.screen->second};
    engine.Prefs().Open(data->PrefsFile());
    if (script) InputScript::Play(script, engine);
    // Declared after the engine, so it is closed first.
    std::unique_ptr<Window> window;
    if (tryWindow) {
      std::string why;
      const Screen& screen = engine.GetScreen();
      window = Window::Open(screen.width, screen.height, "tarn-play", why);
      if (!window && needWindow != nullptr) {
        err << "tarn-play: " << needWindow << ": " << why << '\n';
        return 2;
      }
      if (window) {
        // Input from both would mix into presses the file never made, and a recording that
        // does not replay.
        window->Attach(engine, !script);
        DebugPanel::Of(engine).open = options.debugPanel;
        if (!options.frames) frames = UINT64_MAX;
        realTime = !options.dt;
        std::string noSound;
        if (!engine.Audio().OpenDevice(&noSound))
          report << "tarn-play: " << noSound << "; playing without sound\n";
      }
    }
    // After the window and the script, which say whether the run has a touch screen.
    std::unique_ptr<InputRecorder> recorder;
    // Frame deltas that no fixed --dt gives again are recorded, so that the recording
    // replays at them.
    if (recordOut != nullptr)
      recorder = std::make_unique<InputRecorder>(
          engine, *recordOut, realTime || (script && !script->FrameTimes().empty()));
    auto checkRecord = [&](uint64_t frame) {
      if (recordFailed || !recorder || recorder->Good()) return;
      recordFailed = true;
      err << "tarn-play: cannot write " << recordName << " (at frame " << frame << ")\n";
    };

    auto content = std::make_unique<Content>(options.content);
    // Nothing draws the textures of a headless run: the check above has read them.
    if (!window) content->SetDecoding(Content::DecodedData::NoPixels);
    if (options.scene.empty() && content->Scenes().empty()) {
      // The folder checked clean a moment ago; its build list changed since.
      err << "tarn-play: " << content->DisplayName("build.json") << ": no scenes listed\n";
      return 2;
    }
    const std::string scene = options.scene.empty() ? content->Scenes().front() : options.scene;
    engine.SetContent(std::move(content));
    if (!engine.LoadSceneNow(scene)) {
      err << "tarn-play: the scene \"" << scene << "\" could not be started\n";
      return 2;
    }
    if (window && !options.debugSelect.empty()) {
      GameObject* shown = nullptr;
      for (GameObject* o : engine.AllObjects())
        if (o->Path() == options.debugSelect) shown = o;
      if (shown == nullptr) {
        err << "tarn-play: --debug-select: no object \"" << options.debugSelect
            << "\" in the scene \"" << scene << "\"\n";
        return 2;
      }
      DebugPanel::Of(engine).selected = Handle<GameObject>(shown);
    }
    scenes.emplace_back(0, scene);
    checkTrace(0);
    std::string last = scene;
    for (; ran < frames && !traceFailed && !recordFailed; ++ran) {
      if (window && !window->PumpEvents()) break;
      if (window && !HoldWhilePaused(*window, engine)) break;
      double step = realTime ? window->FrameSeconds() : dt;
      if (const auto given =
              script ? script->FrameSeconds(engine.Time().FrameCount() + 1) : std::nullopt) {
        step = *given;
        ++timedFrames;
      }
      gameTime += step;
      engine.Frame(static_cast<float>(step));
      if (window) window->Present();
      if (engine.ActiveScene() != last) {
        last = engine.ActiveScene();
        scenes.emplace_back(engine.Time().FrameCount(), last);
      }
      checkTrace(engine.Time().FrameCount());
      checkRecord(engine.Time().FrameCount());
    }
    if (window && !options.screenshot.empty()) {
      std::string why;
      if (!window->Screenshot(options.screenshot, why)) {
        err << "tarn-play: " << why << '\n';
        screenshotFailed = true;
      }
    }
    if (!engine.Audio().DeviceFailure().empty())
      report << "tarn-play: " << engine.Audio().DeviceFailure() << "; played on without sound\n";
    if (window) window->Detach();
    failedLoads = engine.FailedSceneLoads();
    // Shutdown flushes last, after OnDestroy calls that may still write preferences.
    if (!engine.Shutdown()) prefsFailure = engine.Prefs().LastFlushFailure();
  }
  // Records written while the engine shut down are checked too.
  if (traceFile.is_open()) traceFile.close();
  if (traceOut == &out || recordOut == &out) out.flush();
  checkTrace(ran);

  if (timedFrames == ran && ran > 0)
    report << "tarn-play: ran " << Counted(ran, "frame") << " (" << gameTime
           << " s of game time at the input file's frame times)\n";
  else if (timedFrames > 0 && realTime)
    report << "tarn-play: ran " << Counted(ran, "frame") << " (" << gameTime
           << " s of game time: " << Counted(timedFrames, "frame")
           << " at the input file's frame times, the others at the real frame times)\n";
  else if (timedFrames > 0)
    report << "tarn-play: ran " << Counted(ran, "frame") << " (" << gameTime
           << " s of game time: " << Counted(timedFrames, "frame")
           << " at the input file's frame times, the others at dt " << dt << ")\n";
  else if (realTime)
    report << "tarn-play: ran " << Counted(ran, "frame") << " (" << gameTime
           << " s of game time at the real frame times)\n";
  else
    report << "tarn-play: ran " << Counted(ran, "frame") << " (" << static_cast<double>(ran) * dt
           << " s of game time at dt " << dt << ")\n";
  for (const auto& [frame, name] : scenes)
    report << "  frame " << frame << ": scene " << name << '\n';
  report << "  errors logged: " << errors << '\n';
  int status = traceFailed || screenshotFailed || recordFailed ? 1 : 0;
  if (failedLoads > 0) {
    report << "  scene loads that failed: " << failedLoads << '\n';
    status = 1;
  }
  if (!prefsFailure.empty()) {
    err << "tarn-play: the preferences of this run were not saved: " << prefsFailure << '\n';
    status = 1;
  }
  return status;
}

}  // namespace tarn
