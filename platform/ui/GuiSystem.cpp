/*
 * Keeps the engine's GUI drawers and runs them into one reused item list. Add wraps a drawer with
 * its owner's handle and the failure handling, and RunPass clears the list before raising the
 * wrapped drawers.
 */
#include "platform/ui/GuiSystem.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace tarn {

GuiSystem& GuiSystem::Of(Engine& engine) {
  auto& system = engine.Global<GuiSystem>();
  system.engine_ = &engine;
  return system;
}

Connection GuiSystem::Add(Component& owner, Drawer drawer) {
  const ListenerId id = drawers_->Add(
      [this, owner = Handle<Component>(&owner), fn = std::move(drawer)](Gui* const& gui) {
        // Looked up again on each pass, since the owner may be gone while its connection still
        // exists.
        Component* c = owner.Get();
        if (c == nullptr) return;
        try {
          fn(*gui);
        } catch (...) {
          engine_->ReportFailure(c, "OnGUI", std::current_exception());
        }
      });
  return Connection(drawers_, id);
}

const Gui& GuiSystem::RunPass() {
  gui_.Clear();
  Gui* gui = &gui_;
  // Drawers catch their own failures, so that the log names the component.
  drawers_->Raise([] {}, [] {}, gui);
  return gui_;
}

}  // namespace tarn
