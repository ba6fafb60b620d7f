#include "platform/debug/FieldEdit.h"

#include <utility>

#include "platform/core/DecodeContext.h"
#include "platform/core/Engine.h"
#include "platform/core/Kind.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace tarn {

namespace {

class EditContext final : public DecodeContext {
 public:
  std::vector<std::string> problems;

  void Report(std::string message) override {
    // The path inside the edited value, without the leading "/".
    const std::string at = Path();
    problems.push_back(at.empty() ? std::move(message) : at.substr(1) + ": " + message);
  }
  void Reference(std::string, const Kind&, std::function<void(Object*)>) override {
    Problem("references are not edited live");
  }
  const Kind* ReferencedKind(std::string_view) override {
    Problem("references are not edited live");
    return nullptr;
  }
};

// What a setter would have told the rest of the engine. `before` is the field's old value.
void Announce(Object& target, const FieldInfo& field, const Json& before) {
  auto* component = dynamic_cast<Component*>(&target);
  if (component != nullptr && &field == Component::StaticKind().FindField("enabled")) {
    // The flag goes through the engine, which makes the OnEnable or OnDisable call.
    const bool enabled = component->IsEnabled();
    EditContext restore;
    field.Decode(target, before, restore);
    component->SetEnabled(enabled);
  } else if (auto* t = dynamic_cast<Transform*>(&target)) {
    t->GetEngine().NotePlacementChange();
  } else if (auto* body = dynamic_cast<Rigidbody*>(&target)) {
    body->GetEngine().Physics().BodyChanged(*body);
  } else if (auto* collider = dynamic_cast<Collider*>(&target)) {
    collider->GetEngine().Physics().ColliderChanged();
  }
}

}  // namespace

bool IsEditableField(const FieldInfo& field) {
  return !field.IsEvent() && !field.HasReferences();
}

FieldEditResult EditField(Object& target, const FieldInfo& field, const Json& value) {
  FieldEditResult result;
  if (!IsEditableField(field)) {
    result.problems.push_back(field.Name() + " is not edited live (" + field.TypeName() + ")");
    return result;
  }
  const Json before = field.Encode(target);
  EditContext ctx;
  field.Decode(target, value, ctx);
  if (ctx.problems.empty()) {
    for (const Kind::AuthoredCheck* check : target.GetKind().AllChecks())
      for (const std::string& problem : check->check(target))
        ctx.problems.push_back(check->field + ": " + problem);
  }
  if (!ctx.problems.empty()) {
    // The old value came out of this field, so it reads back in.
    EditContext restore;
    field.Decode(target, before, restore);
    result.problems = std::move(ctx.problems);
    return result;
  }
  Announce(target, field, before);
  result.applied = true;
  return result;
}

}  // namespace tarn
