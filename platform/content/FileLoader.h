#pragma once
// FileLoader: builds the objects of one authored file (a scene or a template) and
// decodes its components' fields. Objects are made first, fields afterwards, so that
// references may point forwards and into template instances ("#enemy/head:Collider").

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/content/ListenerConstant.h"
#include "platform/content/Problem.h"
#include "platform/core/DecodeContext.h"
#include "platform/core/Json.h"
#include "platform/core/RefusedFields.h"

namespace tarn {

class Component;
class Content;
class Engine;
class GameObject;
class Object;
class Transform;

class FileLoader final : public DecodeContext {
 public:
  enum class Mode { Scene, Template, DataAsset };

  /// The deepest an object may sit in the hierarchies a file builds, counting the
  /// objects that template instances bring (a root object is at depth 1).
  static constexpr int kMaxObjectDepth = 100;
  /// The most objects one file builds, the objects of its template instances counted:
  /// a few small templates that instance each other tenfold would else ask for more
  /// objects than memory holds.
  static constexpr size_t kMaxObjects = 200'000;

  FileLoader(Content& content, Engine& engine, std::string file, Mode mode, ProblemList& problems);
  ~FileLoader() override;

  /// Builds one OBJECT under `parent` (phase one: objects, components, instances).
  GameObject* BuildObject(const Json& object, Transform* parent);
  /// Decodes every recorded component's fields and every instance's overrides.
  void DecodeFields();
  /// Decodes the fields of a data asset (the object's keys other than "type").
  void DecodeAsset(Object& asset, const Json& description);

  /// Template-local ids of what was built.
  std::unordered_map<std::string, Object*> TakeIds();
  /// The targeted constants of a template's listeners, its instances' included.
  std::vector<ListenerConstant> TakeListenerConstants() { return std::move(listenerConstants_); }

  void Report(std::string message) override;
  int LayerNamed(std::string_view name) override;
  std::optional<bool> SceneListed(std::string_view name) override;
  void Reference(std::string ref, const Kind& expected,
                 std::function<void(Object*)> assign) override;
  const Kind* ReferencedKind(std::string_view ref) override;
  /// Kept until DecodeFields has read every field.
  void AfterFields(std::function<void()> check) override;
  void TargetedConstant(Object& target, const OperationInfo& op,
                        std::shared_ptr<ConstantArg> constant) override;

 private:
  struct Scope {
    std::unordered_map<std::string, Object*> ids;
    std::unordered_map<std::string, std::unique_ptr<Scope>> instances;
  };
  struct PendingComponent {
    Component* component;
    const Json* json;
    std::vector<std::string> path;
  };
  struct PendingOverride {
    Object* target;
    const Json* json;
    std::vector<std::string> path;
  };

  GameObject* BuildInstance(const Json& object, Transform* parent, const Json& tmpl);
  /// An empty object in the place of an instance whose template failed to load, so that
  /// the instance's own keys, components, children and id are still checked.
  GameObject* BuildStandIn(const Json& object, Transform* parent);
  void ApplyInstanceName(GameObject& go, const Json& object);
  // Counts `count` more objects; false, with one problem for the file, past kMaxObjects.
  bool Budget(size_t count, const std::string& with);
  /// The "components" and "children" of an object or instance.
  void BuildContents(GameObject& go, const Json& object);
  void BuildComponents(GameObject& go, const Json& list);
  void ApplyPlacement(GameObject& go, const Json& object);
  void RegisterId(const Json& object, Object& target, std::unique_ptr<Scope> instanceScope);
  void DecodeComponent(Component& c, const Json& json);
  /// Reads the authored fields of `o` (a component, with an "id" key of its own, or an
  /// asset) and returns those it refused.
  RefusedFields DecodeObjectFields(Object& o, const Json& json, bool hasId);
  /// The kind's authored checks of `o` (a component or a data asset), each at its field,
  /// but for the fields that were refused.
  void ReportChecks(const Object& o, const RefusedFields& refused);
  /// The object or component a "#a/b" reference names, or null with a problem.
  Object* Lookup(std::string_view ids, std::string_view ref);
  /// The problem of "#a/b/c" when no object has that id: which part names nothing.
  std::string MissingId(std::string_view ids) const;
  Object* ResolveTarget(const std::string& ref, const Kind& expected);
  void RunAfterFields();
  /// Asks the targeted constants of the instances' template listeners again, now that
  /// the overrides are read.
  void CheckInstanceConstants();
  /// Whether an override of this file sets `field` of `component`.
  bool Overridden(const Object* component, const std::string& field) const;

  Content& content_;
  Engine& engine_;
  std::string file_;
  Mode mode_;
  ProblemList& problems_;
  Scope scope_;
  std::vector<PendingComponent> pendingComponents_;
  std::vector<PendingOverride> pendingOverrides_;
  // Objects in the place of instances whose template failed: what their templates would
  // have held is not looked for.
  std::unordered_set<const Object*> standIns_;
  std::vector<std::pair<std::vector<std::string>, std::function<void()>>> afterFields_;
  std::unordered_map<std::string, std::string> instanceTemplates_;  // instance id -> template
  // The field being decoded, where a listener's constant is recorded.
  Object* decodingOwner_ = nullptr;
  std::string decodingField_;
  std::vector<ListenerConstant> listenerConstants_;
  // Copied from the templates of instances, each with the path of its instance.
  std::vector<std::pair<ListenerConstant, std::vector<std::string>>> instanceConstants_;
  size_t built_ = 0;  // objects built, instances' counted
  bool tooMany_ = false;
};

}  // namespace tarn
