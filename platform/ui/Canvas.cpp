/*
 * Derives the canvas's pixel scale from a screen and the authored settings, and keeps the canvas
 * registered with the engine's UiSystem between OnEnable and OnDisable. Scale and root status are
 * worked out afresh on each call, so changing a field or reparenting the object leaves no cached
 * value here to refresh.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/KindBuilder.h"
#include "platform/core/RangeProblem.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiSystem.h"

namespace tarn {

TARN_DEFINE_KIND(Canvas) {
  kind.Menu("UI/Canvas")
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Requires<RectTransform>()
      .Requires<UiRaycaster>()
      .Check<&Canvas::ScaleFactorProblem>("scaleFactor")
      .Check<&Canvas::SecondCanvasProblem>("type");
}

std::string Canvas::ScaleFactorProblem() const {
  return AboveMostProblem("scale factor", scaleFactor, kMaxScaleFactor);
}

float Canvas::ScaleOn(const Screen& screen) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize)
    return std::clamp(scaleFactor, kMinScaleFactor, kMaxScaleFactor);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Sides below 1 count as 1, so a zero-sized screen or reference gives neither a division by zero
  // nor a zero scale.
  const double byWidth =
      static_cast<double>(std::max(screen.width, 1)) / std::max(referenceResolution.x, 1.0f);
  const double byHeight =
      static_cast<double>(std::max(screen.height, 1)) / std::max(referenceResolution.y, 1.0f);
  // With a 1080 x 1920 reference, a 2160 x 1920 screen and match 0.5, the ratios are 2 and 1,
  // giving about 1.41.
  return static_cast<float>(std::pow(byWidth, 1.0 - match) * std::pow(byHeight, match));
}

std::string Canvas::SecondCanvasProblem() const {
  const std::vector<Canvas*> canvases = GetGameObject().GetComponents<Canvas>();
  // The first canvas in the list reports nothing; only later ones do.
  if (canvases.empty() || canvases.front() == this) return std::string();
  return "an object has at most one Canvas; this is a second one";
}

bool Canvas::IsRoot() const {
  // Starts at the parent, so the canvas's own object does not count.
  for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent())
    if (t->GetGameObject().GetComponent<Canvas>() != nullptr) return false;
  return true;
}

void Canvas::OnEnable() {
  UiSystem::Of(GetEngine()).Add(*this);
}

void Canvas::OnDisable() {
  UiSystem::Of(GetEngine()).Remove(*this);
}

}  // namespace tarn
