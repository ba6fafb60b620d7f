/*
 * Builds the debug panel afresh on each call in Dear ImGui's immediate style: controls read the
 * engine's present state and write a change back on the spot. Draw records the frame time and lays
 * out two windows, passing the work down from the run to the tree, the selected object and its
 * fields. A click in the tree sets the selection in the shared DebugPanel, which the component
 * list then reads, and the run's checkboxes set the flags DrawWorld obeys. Field edits travel as
 * JSON through EditField, with typed text and refusals kept here between frames. The calls belong
 * between ImGui's NewFrame and Render.
 */
#include "platform/window/backend/DebugPanelView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Kind.h"
#include "platform/debug/DebugPanel.h"
#include "platform/debug/FieldEdit.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/math/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/RenderPipeline.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tarn {

namespace {

// Bounds the ring of frame times; at 60 frames a second, 240 entries cover four seconds.
constexpr size_t kFrameHistory = 240;
// Both the length of a flash and the divisor of its fade in DrawHapticFlash, so that the opacity
// starts at 1.
constexpr double kFlashSeconds = 0.4;
// Parts of the screen's height the two windows first take.
constexpr float kDebugPanelHeight = 0.5f;
constexpr float kTraceHeight = 0.25f;
constexpr float kWindowAlpha = 0.8f;
// World units of a contact's drawn normal.
constexpr float kNormalLength = 0.3f;
const ImVec4 kProblemColour(1.0f, 0.4f, 0.4f, 1.0f);
const ImVec4 kErrorColour(1.0f, 0.45f, 0.45f, 1.0f);
const ImVec4 kEventColour(1.0f, 0.85f, 0.45f, 1.0f);
const ImVec4 kInactiveColour(0.55f, 0.55f, 0.55f, 1.0f);

// The address keeps two components of the same kind apart where their fields share a name. 32
// bytes leave room for a 64-bit pointer in hex, the slash and the terminator.
std::string KeyOf(const Component& component, const FieldInfo& field) {
  char address[32];
  std::snprintf(address, sizeof address, "%p/", static_cast<const void*>(&component));
  return address + field.Name();
}

// Up to four numbers: the vectors, colours and rotations (as Euler degrees) of the codecs.
// Edited as doubles, so that a typed number too large for a float reaches the decoder as
// typed, to be refused by name, instead of as an infinity.
bool NumberArray(const Json& value, double (&out)[4], int& count) {
  // On false, `count` and part of `out` may already be written, as with [1, 2, "a"], so a caller
  // may read them only after true. DrawField then offers such a value as JSON text.
  if (!value.is_array() || value.empty() || value.size() > 4) return false;
  count = static_cast<int>(value.size());
  for (int i = 0; i < count; ++i) {
    if (!value[static_cast<size_t>(i)].is_number()) return false;
    out[i] = value[static_cast<size_t>(i)].get<double>();
  }
  return true;
}

// A clip-space point of the frame's camera to game pixels from the top-left; nothing behind
// the near plane.
std::optional<ImVec2> Project(const Matrix4x4& viewProjection, Vector3 p, float width,
                              float height) {
  // The matrix is stored column by column, with the translation in m[12] to m[14]. The row that
  // gives clip-space z is left out, since a flat overlay needs no depth.
  const auto& m = viewProjection.m;
  const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // Dividing by a w of zero or less would blow up or mirror the point. With a perspective camera w
  // grows with the distance in front of it.
  if (w <= 1e-4f) return std::nullopt;
  // Clip space runs from -1 to 1 with y up, pixels from the top down. On a 1080 x 1920 screen, x/w
  // = 0.5 and y/w = 0.5 give (810, 480). Points beyond the screen's edges are still returned, so
  // lines that leave the screen keep their direction.
  return ImVec2((x / w * 0.5f + 0.5f) * width, (0.5f - y / w * 0.5f) * height);
}

}  // namespace

// Must run between Begin and End, because ImGui answers for the current window. Draw calls it for
// a collapsed window too, whose title bar still has to take presses: ImGuiLayer tests pointer
// positions against these rectangles.
void DebugPanelView::NoteWindow() {
  const ImVec2 at = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  windows_.push_back({at.x, at.y, size.x, size.y});
}

void DebugPanelView::Draw(float frameSeconds) {
  windows_.clear();
  // While the ring fills, frameNext_ stays 0; once full, the oldest entry is overwritten and the
  // index moves on. Either way frameNext_ is the index of the oldest time, which DrawRun relies
  // on.
  if (frameMs_.size() < kFrameHistory) {
    frameMs_.push_back(frameSeconds * 1000.0f);
  } else {
    frameMs_[frameNext_] = frameSeconds * 1000.0f;
    frameNext_ = (frameNext_ + 1) % kFrameHistory;
  }
  // The debug panel above, the trace below, the game visible between them.
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const float margin = ImGui::GetStyle().WindowPadding.x;
  // FirstUseEver lets later moves and resizes by the user stand. As ImGuiLayer turns the ini file
  // off, a new run starts from this layout again.
  ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(display.x - 2 * margin, display.y * kDebugPanelHeight),
                           ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(kWindowAlpha);
  const bool panelShown = ImGui::Begin("Debug panel (F1)");
  NoteWindow();
  if (panelShown) {
    DrawRun();
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
      // A scrolling area eight text lines high, so that a large scene does not push the selected
      // object out of the window. The loop starts from the roots, and DrawTree reaches the rest
      // through their children.
      ImGui::BeginChild("tree", ImVec2(0, ImGui::GetTextLineHeightWithSpacing() * 8), true);
      for (GameObject* o : engine_.AllObjects())
        if (o->GetTransform().Parent() == nullptr) DrawTree(o->GetTransform());
      ImGui::EndChild();
    }
    if (ImGui::CollapsingHeader("Selected", ImGuiTreeNodeFlags_DefaultOpen)) DrawSelected();
  }
  // ImGui requires End after Begin even when Begin returned false, hence its place outside the
  // condition.
  ImGui::End();
  // On a display 1920 high the trace starts at 1440 and the panel ends at 960 plus the margin,
  // which leaves about a quarter of the height for the game.
  const float traceTop = display.y * (1.0f - kTraceHeight);
  ImGui::SetNextWindowPos(ImVec2(margin, traceTop), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(display.x - 2 * margin, display.y - traceTop - margin),
                           ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(kWindowAlpha);
  const bool traceShown = ImGui::Begin("Trace");
  NoteWindow();
  if (traceShown) DrawTrace();
  ImGui::End();
}

void DebugPanelView::DrawRun() {
  DebugPanel& panel = DebugPanel::Of(engine_);
  Clock& clock = engine_.Time();
  ImGui::Text("scene %s   frame %llu   time %.3f s   unscaled %.3f s",
              engine_.ActiveScene().c_str(), static_cast<unsigned long long>(clock.FrameCount()),
              clock.Time(), clock.UnscaledTime());
  // The checkbox works on a local copy, and the button below is enabled by that same copy.
  // BeginDisabled and EndDisabled therefore stay paired even if Step changes the pause state
  // between them.
  bool paused = panel.frames.Paused();
  if (ImGui::Checkbox("Pause", &paused)) panel.frames.SetPaused(paused);
  ImGui::SameLine();
  if (!paused) ImGui::BeginDisabled();
  if (ImGui::Button("Step one frame")) panel.frames.Step();
  if (!paused) ImGui::EndDisabled();
  ImGui::SameLine();
  float scale = clock.TimeScale();
  ImGui::SetNextItemWidth(ImGui::GetFontSize() * 10);
  if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f, "%.2f")) clock.SetTimeScale(scale);
  ImGui::SameLine();
  ImGui::Checkbox("colliders", &panel.drawColliders);
  ImGui::SameLine();
  ImGui::Checkbox("contacts", &panel.drawContacts);
  ImGui::SameLine();
  ImGui::Checkbox("rays", &panel.drawRays);

  // An empty ring would mean a division and a remainder by zero below.
  if (!frameMs_.empty()) {
    float worst = 0.0f;
    float sum = 0.0f;
    for (float ms : frameMs_) {
      worst = std::max(worst, ms);
      sum += ms;
    }
    char overlay[64];
    // The newest time lies just before frameNext_, going round the ring: with 10 entries and
    // frameNext_ 0 it is entry 9, with 240 entries and frameNext_ 5 it is entry 4.
    std::snprintf(overlay, sizeof overlay, "frame %.1f ms (mean %.1f, worst %.1f)",
                  frameMs_[(frameNext_ + frameMs_.size() - 1) % frameMs_.size()],
                  sum / static_cast<float>(frameMs_.size()), worst);
    // Passing frameNext_ as the offset plots from oldest to newest. The top of the scale is at
    // least 33.3 ms, so a steady 16.7 ms sits at half height and small jitter is not magnified; a
    // slower frame raises the top.
    ImGui::PlotLines("##frames", frameMs_.data(), static_cast<int>(frameMs_.size()),
                     static_cast<int>(frameNext_), overlay, 0.0f, std::max(worst, 1000.0f / 30),
                     ImVec2(ImGui::GetContentRegionAvail().x, ImGui::GetTextLineHeight() * 3));
  }
  // The cast yields null for another kind of haptics service, and the line is then left out.
  if (auto* haptics = dynamic_cast<DesktopHaptics*>(&engine_.GetHaptics())) {
    ImGui::Text("haptics: %llu played", static_cast<unsigned long long>(haptics->PlayCount()));
    for (const HapticPlay& play : haptics->Recent()) {
      ImGui::SameLine();
      ImGui::TextDisabled("%s@%llu", std::string(HapticPatternName(play.pattern)).c_str(),
                          static_cast<unsigned long long>(play.frame));
    }
  }
}

void DebugPanelView::DrawTree(Transform& node) {
  GameObject& object = node.GetGameObject();
  DebugPanel& panel = DebugPanel::Of(engine_);
  // The checkbox and the node carry the same labels for every object; the object's address in the
  // ID stack keeps their clicks and open states apart.
  ImGui::PushID(&object);
  // With OpenOnArrow a click on the name is free to select the object instead of unfolding it.
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (node.ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (panel.selected.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  // The box shows the object's own flag, while the grey text below follows the whole chain of
  // parents: a ticked object under an inactive parent is drawn grey.
  bool active = object.ActiveSelf();
  if (ImGui::Checkbox("##active", &active)) object.SetActive(active);
  ImGui::SameLine();
  if (!object.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kInactiveColour);
  const bool open = ImGui::TreeNodeEx("node", flags, "%s", object.Name().c_str());
  if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
  // A click on the arrow also counts as a click on the item, so the toggle test keeps unfolding
  // from changing the selection.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen())
    panel.selected = Handle<GameObject>(&object);
  // TreePop is due only when the node reported itself open. A leaf does so too, and its loop
  // simply has nothing to visit.
  if (open) {
    // Children may be added or removed by SetActive above: iterate over a copy.
    const std::vector<Transform*> children = node.Children();
    for (Transform* child : children) DrawTree(*child);
    ImGui::TreePop();
  }
  ImGui::PopID();
}

void DebugPanelView::DrawSelected() {
  GameObject* object = DebugPanel::Of(engine_).selected.Get();
  if (object == nullptr) {
    ImGui::TextDisabled("select an object in the scene tree");
    return;
  }
  ImGui::Text("%s  (tag %s, layer %d)%s", object->Path().c_str(), object->Tag().c_str(),
              object->Layer(), object->ActiveInHierarchy() ? "" : "  inactive");
  for (const auto& owned : object->Components()) {
    Component& component = *owned;
    const Kind& kind = component.GetKind();
    // Two components of one kind on the same object would otherwise share the IDs of their headers
    // and fields.
    ImGui::PushID(&component);
    if (ImGui::CollapsingHeader(std::string(kind.Name()).c_str(), ImGuiTreeNodeFlags_DefaultOpen))
      for (const FieldInfo* field : kind.AllFields()) DrawField(component, *field);
    ImGui::PopID();
  }
}

void DebugPanelView::DrawField(Component& component, const FieldInfo& field) {
  if (!field.Header().empty()) {
    ImGui::TextDisabled("%s", field.Header().c_str());
    ImGui::Separator();
  }
  const std::string key = KeyOf(component, field);
  // Encoded anew each frame, so the controls follow changes the game makes itself. The JSON's
  // shape, more than the field's type, picks the control below.
  const Json value = field.Encode(component);
  const char* name = field.Name().c_str();
  ImGui::PushID(name);
  std::optional<Json> edit;
  double numbers[4] = {0, 0, 0, 0};
  int count = 0;
  if (!IsEditableField(field)) {
    // The replace handler substitutes invalid UTF-8; the default one would throw in the middle of
    // the frame. The text fields below dump with it for the same reason.
    ImGui::TextDisabled("%s: %s", name,
                        value.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
  } else if (value.is_boolean()) {
    bool b = value.get<bool>();
    if (ImGui::Checkbox(name, &b)) edit = b;
  } else if (value.is_number_integer()) {
    // This branch comes before the general number test, which integers pass as well, so that an
    // integer field sends back an integer and not a fraction.
    long long i = value.is_number_unsigned() ? static_cast<long long>(value.get<uint64_t>())
                                             : value.get<long long>();
    if (ImGui::DragScalar(name, ImGuiDataType_S64, &i, 0.2f)) edit = i;
  } else if (value.is_number()) {
    double d = value.get<double>();  // a double for the reason NumberArray gives
    if (ImGui::DragScalar(name, ImGuiDataType_Double, &d, 0.01f, nullptr, nullptr, "%.3f"))
      edit = d;
  } else if (NumberArray(value, numbers, count)) {
    bool changed = false;
    // Four numbers may also be something other than a colour, so the type name decides. ColorEdit4
    // works on floats, hence the copy there and back.
    if (field.TypeName() == "Color" && count == 4) {
      float colour[4];
      std::copy(numbers, numbers + 4, colour);
      changed = ImGui::ColorEdit4(name, colour, ImGuiColorEditFlags_Float);
      std::copy(colour, colour + 4, numbers);
    } else {
      changed = ImGui::DragScalarN(name, ImGuiDataType_Double, numbers, count, 0.01f, nullptr,
                                   nullptr, "%.3f");
    }
    // The whole array is sent even if one number moved: dragging y of [1, 2, 3] to 2.5 sends [1,
    // 2.5, 3].
    if (changed) edit = Json(std::vector<double>(numbers, numbers + count));
  } else {
    // Strings as they are; anything else (enums, lists, records) as its authored JSON.
    const bool plainText = value.is_string() && field.TypeName() == "string";
    // The draft is refilled from the component except while this field is being typed into;
    // without that test each frame would wipe out the typed text.
    std::string& draft = drafts_[key];
    if (activeDraft_ != key)
      draft = plainText ? value.get<std::string>()
                        : value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Returns true on Enter only. Text left by clicking elsewhere is not applied, and the next
    // frame's refill discards it.
    const bool entered = ImGui::InputText(name, &draft, ImGuiInputTextFlags_EnterReturnsTrue);
    // Asks about the item drawn last, so it must directly follow the input. A field clears the
    // active key only if it is its own; otherwise fields drawn later would erase the key of the
    // one being typed into.
    if (ImGui::IsItemActive())
      activeDraft_ = key;
    else if (activeDraft_ == key)
      activeDraft_.clear();
    if (entered) {
      activeDraft_.clear();
      // Text that is not JSON is taken as a string, so an enum's member can be typed bare;
      // the decoder says what it expected otherwise.
      Json parsed = plainText ? Json() : Json::parse(draft, nullptr, false);
      // In a string field, typing 12 gives the text "12". In other fields 12 parses to a number,
      // while a bare word fails to parse, which is reported as a discarded value because
      // exceptions are turned off, and becomes a string.
      edit = plainText || parsed.is_discarded() ? Json(draft) : std::move(parsed);
    }
  }
  // Also refers to the last item, so it has to come before the refusal lines are drawn.
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", field.TypeName().c_str());
  if (edit) {
    FieldEditResult result = EditField(component, field, *edit);
    if (result.applied)
      problems_.erase(key);
    else
      problems_[key] = std::move(result.problems);
  }
  // A refusal stays on show in later frames until an edit of the same field is applied.
  if (auto it = problems_.find(key); it != problems_.end())
    for (const std::string& problem : it->second)
      ImGui::TextColored(kProblemColour, "  refused: %s", problem.c_str());
  ImGui::PopID();
}

void DebugPanelView::DrawTrace() {
  TraceTail& tail = DebugPanel::Of(engine_).trace;
  ImGui::Text("last %zu of %llu records", tail.Lines().size(),
              static_cast<unsigned long long>(tail.Total()));
  ImGui::SameLine();
  if (ImGui::SmallButton("clear")) tail.Clear();
  ImGui::SameLine();
  ImGui::SetNextItemWidth(-1);
  ImGui::InputTextWithHint("##filter", "filter (text in the record)", &traceFilter_);
  ImGui::BeginChild("lines", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
  // Read before the lines are added, while the scroll range is still that of the previous frame.
  // Measured afterwards, a new record would look as if the reader had scrolled up.
  const bool atEnd = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f;
  for (const std::string& line : tail.Lines()) {
    // The filter is a case-sensitive substring test on the raw record. It hides lines without
    // removing them, so clearing it brings them back.
    if (!traceFilter_.empty() && line.find(traceFilter_) == std::string::npos) continue;
    // The level is tested first, so an event record at error level takes the error colour. Records
    // go through "%s" or unformatted, as a percent sign in one would otherwise be read as a
    // format.
    if (line.find("\"level\":\"error\"") != std::string::npos)
      ImGui::TextColored(kErrorColour, "%s", line.c_str());
    else if (line.find("\"kind\":\"event\"") != std::string::npos)
      ImGui::TextColored(kEventColour, "%s", line.c_str());
    else
      ImGui::TextUnformatted(line.c_str());
  }
  // Follows new records unless the reader scrolled up.
  if (atEnd) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
}

void DebugPanelView::DrawHapticFlash(bool show) {
  auto* haptics = dynamic_cast<DesktopHaptics*>(&engine_.GetHaptics());
  if (haptics == nullptr) return;
  const double now = ImGui::GetTime();
  // Several plays between two shown frames make one flash, labelled with the last entry's pattern.
  // A play during a flash starts the time again.
  if (haptics->PlayCount() != hapticsSeen_) {
    hapticsSeen_ = haptics->PlayCount();
    flashUntil_ = show ? now + kFlashSeconds : 0.0;
    flashPattern_ = haptics->Recent().empty()
                        ? std::string()
                        : std::string(HapticPatternName(haptics->Recent().back().pattern));
  }
  if (!show || now >= flashUntil_) return;
  // Serves as the opacity: 0.1 s after a flash began, 0.3 of 0.4 s remain and the strength is
  // 0.75.
  const float strength = static_cast<float>((flashUntil_ - now) / kFlashSeconds);
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  const float thickness = size.x * 0.02f;
  const ImU32 colour = ImGui::ColorConvertFloat4ToU32(ImVec4(1.0f, 0.6f, 0.1f, strength));
  // The stroke is centred on the rectangle's path; the inset of half its thickness keeps its outer
  // half on the screen.
  list.AddRect(ImVec2(thickness * 0.5f, thickness * 0.5f),
               ImVec2(size.x - thickness * 0.5f, size.y - thickness * 0.5f), colour, 0.0f, 0,
               thickness);
  const std::string text = "haptic: " + flashPattern_;
  const float fontSize = ImGui::GetFontSize() * 1.5f;
  // AddText places text by its top-left corner, so the size is measured first to centre it above
  // the bottom border.
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text.c_str());
  list.AddText(ImGui::GetFont(), fontSize,
               ImVec2((size.x - extent.x) * 0.5f, size.y - thickness * 2 - extent.y), colour,
               text.c_str());
}

void DebugPanelView::DrawWorld(ImDrawList& list) {
  DebugPanel& panel = DebugPanel::Of(engine_);
  const RenderFrame& frame = RenderPipeline::Of(engine_).LastFrame();
  if (!frame.hasCamera) return;
  // Applied right to left: world to view, then view to clip space, as Project expects.
  const Matrix4x4 viewProjection = frame.projection * frame.view;
  const float width = static_cast<float>(frame.width);
  const float height = static_cast<float>(frame.height);
  const ImU32 solid = ImGui::ColorConvertFloat4ToU32(ImVec4(0.3f, 1.0f, 0.3f, 0.9f));
  const ImU32 trigger = ImGui::ColorConvertFloat4ToU32(ImVec4(0.3f, 0.8f, 1.0f, 0.9f));
  // Scales with the screen: 2 pixels at a width of 1080, held at 1 pixel for widths below 540.
  const float thickness = std::max(1.0f, width / 540.0f);
  if (panel.drawContacts) {
    const ImU32 contact = ImGui::ColorConvertFloat4ToU32(ImVec4(1.0f, 0.25f, 0.2f, 1.0f));
    for (const ContactPoint& p : engine_.Physics().CurrentContacts()) {
      const auto at = Project(viewProjection, p.point, width, height);
      const auto tip = Project(viewProjection, p.point + p.normal * kNormalLength, width, height);
      // Without the contact point nothing is drawn; if just the tip of the normal cannot be
      // projected, the dot still appears.
      if (!at) continue;
      list.AddCircleFilled(*at, thickness * 3, contact);
      if (tip) list.AddLine(*at, *tip, contact, thickness);
    }
  }
  if (panel.drawRays) {
    const ImU32 hit = ImGui::ColorConvertFloat4ToU32(ImVec4(1.0f, 0.9f, 0.2f, 1.0f));
    const ImU32 miss = ImGui::ColorConvertFloat4ToU32(ImVec4(1.0f, 0.9f, 0.2f, 0.35f));
    const uint64_t now = engine_.Time().FrameCount();
    for (const PhysicsWorld::RayRecord& ray : engine_.Physics().RecentRays()) {
      // Written as a sum because `now` is unsigned: subtracting kRayFrames from it would wrap
      // round in the first frames of a run.
      if (ray.frame + DebugPanel::kRayFrames < now) continue;
      const auto from = Project(viewProjection, ray.origin, width, height);
      const auto to = Project(viewProjection, ray.end, width, height);
      // A ray with one end behind the camera is dropped whole, not cut at the camera.
      if (!from || !to) continue;
      list.AddLine(*from, *to, ray.hit ? hit : miss, thickness);
      if (ray.hit) list.AddCircle(*to, thickness * 4, hit, 0, thickness);
    }
  }
  if (!panel.drawColliders) return;
  for (Collider* collider : engine_.FindObjectsOfType<Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    // The box has its edges along the world axes, whatever the collider's own shape.
    const Bounds b = collider->WorldBounds();
    Vector3 corners[8];
    // The three low bits of the index choose max over min for x, y and z: corner 5, binary 101,
    // takes max x, min y and max z.
    for (int i = 0; i < 8; ++i)
      corners[i] = {(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                    (i & 4) ? b.max.z : b.min.z};
    std::optional<ImVec2> at[8];
    // Projected once per corner, as three edges share it. Corner 0 joins 1, 2 and 4; requiring the
    // bit to be clear draws an edge from its lower corner alone, so not twice. An edge with an end
    // behind the camera is left out, and the others remain.
    for (int i = 0; i < 8; ++i) at[i] = Project(viewProjection, corners[i], width, height);
    const ImU32 colour = collider->IsTrigger() ? trigger : solid;
    // The twelve edges join corners that differ in one axis bit.
    for (int i = 0; i < 8; ++i)
      for (int bit = 1; bit < 8; bit <<= 1)
        if ((i & bit) == 0 && at[i] && at[i | bit])
          list.AddLine(*at[i], *at[i | bit], colour, thickness);
  }
}

}  // namespace tarn
