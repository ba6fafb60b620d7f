#pragma once
// DebugPanelView: the debug panel's Dear ImGui drawing: the run (pause, one-frame step, time
// scale, frame times), the scene tree, the selected object's components with their
// authored fields (edited through FieldEdit), recent haptic plays and the tail of the
// trace; and, in the world, wire boxes around the colliders. What it keeps between frames
// beyond drafts of edits lives in DebugPanel. Internal to window code.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Rect.h"

struct ImDrawList;

namespace tarn {

class Component;
class Engine;
class FieldInfo;
class Transform;

class DebugPanelView {
 public:
  explicit DebugPanelView(Engine& engine) : engine_(engine) {}

  /// The windows; `frameSeconds` is the real time since the last shown frame.
  void Draw(float frameSeconds);
  /// Notes new haptic plays every shown frame, so that opening the debug panel does not flash
  /// for old ones; `show`: flash (over everything) for a recent one.
  void DrawHapticFlash(bool show);
  /// Debug drawing over the world (under the GUI pass), from the last drawn frame's camera.
  void DrawWorld(ImDrawList& list);
  /// Where the windows of the last Draw lie, in game pixels from the top-left.
  const std::vector<Rect>& Windows() const { return windows_; }

 private:
  void DrawRun();
  void DrawTree(Transform& node);
  void DrawSelected();
  void DrawField(Component& component, const FieldInfo& field);
  void DrawTrace();
  /// Notes where the window begun last lies.
  void NoteWindow();

  Engine& engine_;
  std::vector<Rect> windows_;
  std::vector<float> frameMs_;  // a ring of recent frame times
  size_t frameNext_ = 0;
  // Text being typed into a field, by field key, until it is applied or left.
  std::unordered_map<std::string, std::string> drafts_;
  std::string activeDraft_;
  // The problems of each field's last refused edit, by field key.
  std::unordered_map<std::string, std::vector<std::string>> problems_;
  std::string traceFilter_;
  uint64_t hapticsSeen_ = 0;
  double flashUntil_ = 0.0;
  std::string flashPattern_;
};

}  // namespace tarn
