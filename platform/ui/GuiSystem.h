#pragma once
// GuiSystem: the engine's immediate-mode GUI pass. Components that draw in it add a
// drawer while they are enabled, and keep the returned Connection (it removes the drawer
// when it goes):
//
//   void OnEnable() override {
//     gui_ = GuiSystem::Of(GetEngine()).Add(*this, [this](Gui& gui) { gui.Label(rect_, text_); });
//   }
//   void OnDisable() override { gui_.Disconnect(); }
//
// A window runs the pass once per frame after drawing the scene and the UI, and draws what
// it recorded; a headless run never runs it, so drawers cost nothing there. Drawers run in
// the order they were added; one that throws is logged with its component named and the
// others still draw; one whose component is gone is skipped.

#include <functional>
#include <memory>

#include "platform/core/Connection.h"
#include "platform/core/RuntimeListeners.h"
#include "platform/ui/Gui.h"

namespace tarn {

class Component;
class Engine;

class GuiSystem {
 public:
  using Drawer = std::function<void(Gui&)>;

  /// The engine's system.
  static GuiSystem& Of(Engine& engine);

  /// Adds `owner`'s `drawer` to every later pass, until the connection is dropped.
  [[nodiscard]] Connection Add(Component& owner, Drawer drawer);
  /// How many drawers there are.
  size_t Count() const { return drawers_->Count(); }

  /// One pass: every drawer draws into a fresh list, which is returned (valid until the
  /// next pass).
  const Gui& RunPass();

 private:
  Engine* engine_ = nullptr;
  std::shared_ptr<RuntimeListeners<Gui*>> drawers_ = std::make_shared<RuntimeListeners<Gui*>>();
  Gui gui_;
};

}  // namespace tarn
