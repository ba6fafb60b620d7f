#pragma once
// FuzzContent: a private copy of the game's content folder that a fuzz target writes its
// input into before loading it with a fresh engine. The copy holds content/ and the fuzz
// seed templates (content/ has none yet), so an input's references to real templates and
// data assets resolve.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/TempFolder.h"

namespace tarn::fuzz {

class FuzzContent {
 public:
  /// Frames each played scene runs, at 1/60 s.
  static constexpr int kFrames = 5;

  /// Copies the content; `extraScenes` are appended to the copy's build list.
  explicit FuzzContent(std::string_view label, const std::vector<std::string>& extraScenes = {});

  /// The content folder to load.
  std::filesystem::path Root() const { return folder_.Path() / "content"; }
  /// Writes `bytes` as the file `relative` of the folder ("scenes/Fuzz.json").
  void Write(const std::string& relative, std::string_view bytes) const;
  /// Puts back the copied original of `relative`, or removes the file if it had none.
  void Restore(const std::string& relative) const;
  /// Whether the copied content had the file `relative` before any input was written.
  bool HasOriginal(const std::string& relative) const;

  /// Checks every file of the folder in a scratch engine, as `tarn-play --check` does.
  void CheckAll() const;
  /// Starts each of `scenes` in turn in one fresh engine; each that starts runs kFrames.
  void Play(const std::vector<std::string>& scenes) const;

 private:
  std::filesystem::path Original() const { return folder_.Path() / "original"; }

  TempFolder folder_;
};

}  // namespace tarn::fuzz
