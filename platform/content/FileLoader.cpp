/*
 * Turns one parsed JSON document into engine objects. Scenes and templates take two passes:
 * BuildObject and its helpers create the hierarchy, register ids and queue component fields and
 * overrides, then DecodeFields decodes what was queued, so a reference may name an object further
 * down the file. The queues hold pointers into the JSON document, which must therefore outlive
 * DecodeFields. Data assets have no hierarchy and go through DecodeAsset alone. Both ways share
 * path_, the JSON path of the value being handled, which is attached to each reported problem;
 * most problems skip only the value concerned, so one load can report many.
 */
#include "platform/content/FileLoader.h"

#include "platform/core/QuotedText.h"

#include "platform/content/AssetSource.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/content/Content.h"
#include "platform/core/Article.h"
#include "platform/core/Codec.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"

namespace tarn {

namespace {

const char* const kObjectKeys[] = {"id",       "name",     "tag",   "layer",      "active",
                                   "position", "rotation", "scale", "components", "children"};
const char* const kInstanceKeys[] = {"id",    "template",  "name",       "tag",
                                     "layer", "active",    "position",   "rotation",
                                     "scale", "overrides", "components", "children"};

// Counts `t` and its ancestors: 0 for null, 1 for a root. An object placed under `t` therefore
// sits at level DepthOf(t) + 1.
int DepthOf(const Transform* t) {
  int depth = 0;
  for (; t != nullptr; t = t->Parent()) ++depth;
  return depth;
}

// The hierarchy under and including `root`: how many levels and how many objects.
struct Extent {
  int height = 0;
  size_t objects = 0;
};
// Walks with a list of its own instead of recursion. A root with two children, one of which has a
// child, gives height 3 and 4 objects.
Extent ExtentOf(const GameObject& root) {
  Extent extent;
  std::vector<std::pair<const Transform*, int>> pending{{&root.GetTransform(), 1}};
  while (!pending.empty()) {
    const auto [t, depth] = pending.back();
    pending.pop_back();
    extent.height = std::max(extent.height, depth);
    ++extent.objects;
    for (const Transform* child : t->Children()) pending.emplace_back(child, depth + 1);
  }
  return extent;
}

std::string OverridesShape() {
  return "expected an object {\"Kind\" or \"#id:Kind\": {FIELD: VALUE}}, got ";
}

std::string TooDeepMessage() {
  return "objects nest more than " + std::to_string(FileLoader::kMaxObjectDepth) + " levels deep";
}

template <size_t N>
bool Allowed(const std::string& key, const char* const (&keys)[N]) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

}  // namespace

FileLoader::FileLoader(Content& content, Engine& engine, std::string file, Mode mode,
                       ProblemList& problems)
    : content_(content),
      engine_(engine),
      file_(std::move(file)),
      mode_(mode),
      problems_(problems) {}

FileLoader::~FileLoader() = default;

// Takes the location from path_ as it stands at the call, so work that was put off has to restore
// its saved path before it reports.
void FileLoader::Report(std::string message) {
  problems_.push_back({content_.DisplayName(file_), Path(), std::move(message)});
}

int FileLoader::LayerNamed(std::string_view name) {
  return content_.Physics().layers.NameToLayer(name);
}

std::optional<bool> FileLoader::SceneListed(std::string_view name) {
  return content_.HasScene(name);
}

// Moves the ids out, so "#id" references can only be resolved before this call.
std::unordered_map<std::string, Object*> FileLoader::TakeIds() {
  return std::move(scope_.ids);
}

void FileLoader::RegisterId(const Json& object, Object& target, std::unique_ptr<Scope> inner) {
  auto id = object.find("id");
  if (id == object.end()) return;
  PathSegment at(*this, "id");
  if (!id->is_string() || id->get<std::string>().empty()) {
    Problem(id->is_string() ? std::string("an id may not be empty")
                            : "expected an id string, got " + DescribeJson(*id));
    return;
  }
  const std::string name = id->get<std::string>();
  // These characters have a meaning in references: '#' starts one, '/' steps into an instance and
  // ':' precedes a kind. An id "a/b" could be mistaken for the id "b" inside the instance "a".
  if (name.find_first_of("/:#") != std::string::npos) {
    Problem("id " + Quoted(name) + " may not contain '/', ':' or '#'");
    return;
  }
  // The first holder of an id keeps it. Returning here also keeps the inner ids of a duplicate
  // instance from mixing with those of the first.
  if (!scope_.ids.emplace(name, &target).second) {
    Problem("duplicate id " + Quoted(name));
    return;
  }
  // Ids inside a template instance are reached as "#instance/inner".
  if (inner) {
    // Instance "door" with the inner ids "hinge" and "lock/key" adds "door/hinge" and
    // "door/lock/key", so nested instances are reached by longer paths.
    for (auto& [innerId, obj] : inner->ids) scope_.ids.emplace(name + "/" + innerId, obj);
    instanceTemplates_.emplace(name, object.at("template").get<std::string>());
  }
}

void FileLoader::ApplyPlacement(GameObject& go, const Json& object) {
  Transform& t = go.GetTransform();
  if (auto it = object.find("tag"); it != object.end()) {
    PathSegment at(*this, "tag");
    std::string tag;
    Codec<std::string>::Decode(*it, tag, *this);
    // An empty tag leaves the present one in place.
    if (!tag.empty()) go.SetTag(tag);
  }
  if (auto it = object.find("layer"); it != object.end()) {
    PathSegment at(*this, "layer");
    int layer = 0;
    if (it->is_string()) {
      layer = content_.Physics().layers.NameToLayer(it->get<std::string>());
      if (layer < 0) Problem("unknown layer " + Quoted(it->get<std::string>()));
    } else if (!it->is_number()) {
      Problem("expected a layer name or a number from 0 to 31, got " + DescribeJson(*it));
      // Puts the value outside the range tested below, so the object keeps its layer. An unknown
      // layer name is negative too and ends the same way.
      layer = -1;
    } else {
      Codec<int>::Decode(*it, layer, *this);
      if (layer < 0 || layer > 31) Problem("a layer is a number from 0 to 31, got " + it->dump());
    }
    if (layer >= 0 && layer <= 31) go.SetLayer(layer);
  }
  if (auto it = object.find("active"); it != object.end()) {
    PathSegment at(*this, "active");
    bool active = true;
    Codec<bool>::Decode(*it, active, *this);
    go.activeSelf_ = active;
  }
  if (auto it = object.find("position"); it != object.end()) {
    PathSegment at(*this, "position");
    Codec<Vector3>::Decode(*it, t.localPosition_, *this);
  }
  if (auto it = object.find("rotation"); it != object.end()) {
    PathSegment at(*this, "rotation");
    Codec<Quaternion>::Decode(*it, t.localRotation_, *this);
  }
  if (auto it = object.find("scale"); it != object.end()) {
    PathSegment at(*this, "scale");
    Codec<Vector3>::Decode(*it, t.localScale_, *this);
  }
}

// Returns null, with the subtree left out, when the value is no object or a limit is reached.
// Lesser problems such as an unknown key are reported and the object is built all the same, so
// that its contents are checked too.
GameObject* FileLoader::BuildObject(const Json& object, Transform* parent) {
  if (!object.is_object()) {
    Problem("expected an object {\"name\", ...}, got " + DescribeJson(object));
    return nullptr;
  }
  // Comes before the limits below because an instance is measured by all the objects of its
  // template, not as one.
  if (auto tmpl = object.find("template"); tmpl != object.end())
    return BuildInstance(object, parent, *tmpl);
  // The new object would be one level below `parent`, so a parent on the last allowed level can
  // take no child.
  if (DepthOf(parent) >= kMaxObjectDepth) {
    Problem(TooDeepMessage());
    return nullptr;
  }
  if (!Budget(1, "")) return nullptr;
  for (const auto& [key, value] : object.items()) {
    if (Allowed(key, kObjectKeys)) continue;
    PathSegment at(*this, key);
    Problem("unknown object key " + Quoted(key));
  }
  std::string name;
  auto nameIt = object.find("name");
  // A nameless object is still built, with an empty name, so that problems further inside it are
  // found in the same load.
  if (nameIt == object.end()) {
    Problem("an object needs a \"name\"");
  } else {
    PathSegment at(*this, "name");
    Codec<std::string>::Decode(*nameIt, name, *this);
  }
  GameObject& go = mode_ == Mode::Template ? engine_.CreatePrototype(name, parent)
                                           : engine_.CreateStaged(name, parent);
  ApplyPlacement(go, object);
  RegisterId(object, go, nullptr);
  BuildContents(go, object);
  return &go;
}

// Claims room for `count` objects before they are created. Once a claim fails, tooMany_ refuses
// all later ones silently, so the limit is reported once per loader.
bool FileLoader::Budget(size_t count, const std::string& with) {
  if (tooMany_) return false;
  // Compares with the room left instead of adding, so a huge count cannot overflow the sum, and
  // std::min keeps the subtraction from wrapping below zero. If the limit were 100 with 95 built,
  // a count of 5 would pass and 6 would not.
  if (count <= kMaxObjects - std::min(built_, kMaxObjects)) {
    built_ += count;
    return true;
  }
  tooMany_ = true;
  Problem("the file builds more than " + std::to_string(kMaxObjects) +
          " objects, the objects of its template instances counted" +
          (with.empty()
               ? std::string()
               : " (here with the " + std::to_string(count) + " objects of " + Quoted(with) + ")"));
  return false;
}

// Clones the template's prototype, applies this file's name and placement, and queues the
// overrides. Both limits are checked before the clone is made, so a refusal leaves nothing to
// undo.
GameObject* FileLoader::BuildInstance(const Json& object, Transform* parent, const Json& tmpl) {
  for (const auto& [key, value] : object.items()) {
    if (Allowed(key, kInstanceKeys)) continue;
    PathSegment at(*this, key);
    Problem("unknown key " + Quoted(key) + " of a template instance");
  }
  const std::string ref = tmpl.is_string() ? tmpl.get<std::string>() : "";
  GameObject* prototype = nullptr;
  {
    PathSegment at(*this, "template");
    // Read as a template, a scene or a data asset would only show problems of its own.
    if (!tmpl.is_string() || !ref.starts_with("templates/") || !ref.ends_with(".json")) {
      Problem("expected a template path \"templates/NAME.json\", got " +
              (tmpl.is_string() ? Quoted(ref) : DescribeJson(tmpl)));
    } else {
      // Loading may add problems of the template's own file to the same list; the problem below
      // adds the place in this file that asked for it.
      prototype = content_.Template(ref, engine_, problems_);
      if (prototype == nullptr) Problem("template " + Quoted(ref) + " could not be loaded");
    }
  }
  // A failed template still yields an object, so that the ids, components and children written
  // here are checked.
  if (prototype == nullptr) return BuildStandIn(object, parent);
  const Extent extent = ExtentOf(*prototype);
  // The template's root sits one level below `parent`, so the depths simply add up: a parent at
  // level 3 and a template of height 2 reach level 5. Reaching the limit exactly is allowed.
  if (DepthOf(parent) + extent.height > kMaxObjectDepth) {
    PathSegment at(*this, "template");
    Problem(TooDeepMessage() + " with the objects of " + Quoted(ref));
    return nullptr;
  }
  {
    PathSegment at(*this, "template");
    if (!Budget(extent.objects, ref)) return nullptr;
  }
  // The table leads from the prototype's objects to their copies; the ids and listener constants
  // below are carried over through it.
  RemapTable table;
  GameObject& go = engine_.CloneStaged(*prototype, parent, table, mode_ == Mode::Template);
  ApplyInstanceName(go, object);
  ApplyPlacement(go, object);
  auto inner = std::make_unique<Scope>();
  if (const Content::TemplateEntry* entry = content_.FindTemplate(*prototype)) {
    for (const auto& [id, original] : entry->ids) inner->ids.emplace(id, table.Map(original));
    // Only copied here. The check waits until the overrides are decoded, since those can change
    // the target a constant is judged against; the instance's path is kept for that later report.
    for (const ListenerConstant& c : entry->listenerConstants) {
      ListenerConstant copy = c;
      copy.owner = table.Map(c.owner.Get());
      copy.target = table.Map(c.target.Get());
      // The constant is held by shared pointer, so it is cloned before Remap changes it; otherwise
      // the template's own constant would be remapped to this instance.
      copy.constant = c.constant->Clone();
      copy.constant->Remap(table);
      instanceConstants_.emplace_back(std::move(copy), path_);
    }
  }
  auto overrides = object.find("overrides");
  if (overrides != object.end()) {
    PathSegment at(*this, "overrides");
    if (!overrides->is_object()) {
      Problem(OverridesShape() + DescribeJson(*overrides));
    } else {
      for (const auto& [key, fields] : overrides->items()) {
        PathSegment keyAt(*this, key);
        std::string kindName = key;
        std::string id;  // empty: the instance's root
        Object* holder = &go;
        if (key.starts_with("#")) {
          // Ids cannot contain ':', so the last one separates the kind. "#door/hinge:Kind" gives
          // the id "door/hinge" and the kind name "Kind"; a key without "#" is a kind on the
          // instance's root.
          const auto colon = key.rfind(':');
          if (colon == std::string::npos) {
            Problem("an override names a component: \"#id:Kind\"");
            continue;
          }
          kindName = key.substr(colon + 1);
          id = key.substr(1, colon - 1);
          auto found = inner->ids.find(id);
          if (found == inner->ids.end()) {
            Problem("template " + Quoted(ref) + " has no id " + Quoted(id));
            continue;
          }
          holder = found->second;
        }
        // Components can have ids as well, and a component has no components to override.
        auto* holderObject = dynamic_cast<GameObject*>(holder);
        if (holderObject == nullptr) {
          Problem("id " + Quoted(id) + " of template " + Quoted(ref) +
                  " is a component, not an object: \"#id:Kind\" names an object's component");
          continue;
        }
        Component* target = holderObject->GetComponent(kindName);
        if (target == nullptr) {
          Problem((id.empty() ? "the instance's root object " + Quoted(go.Name())
                              : "the object " + Quoted(holderObject->Name()) + " (id " +
                                    Quoted(id) + ")") +
                  " of template " + Quoted(ref) + " has no " + Quoted(kindName) +
                  " component to override");
          continue;
        }
        // Queued rather than decoded, because the fields may refer to ids that are registered
        // later in the file.
        pendingOverrides_.push_back({target, &fields, path_});
      }
    }
  }
  // Gives `inner` away, so it has to follow the overrides, which look their ids up in it.
  RegisterId(object, go, std::move(inner));
  BuildContents(go, object);
  return &go;
}

// A missing or empty name keeps the name the object already has.
void FileLoader::ApplyInstanceName(GameObject& go, const Json& object) {
  if (auto it = object.find("name"); it != object.end()) {
    PathSegment at(*this, "name");
    std::string name;
    Codec<std::string>::Decode(*it, name, *this);
    if (!name.empty()) go.SetName(name);
  }
}

// Builds an empty object in place of an instance whose template could not be loaded. Membership in
// standIns_ lets Lookup and ResolveTarget stay silent about inner ids and components that only the
// template could have supplied.
GameObject* FileLoader::BuildStandIn(const Json& object, Transform* parent) {
  if (DepthOf(parent) >= kMaxObjectDepth) {
    Problem(TooDeepMessage());
    return nullptr;
  }
  if (!Budget(1, "")) return nullptr;
  GameObject& go = mode_ == Mode::Template ? engine_.CreatePrototype("", parent)
                                           : engine_.CreateStaged("", parent);
  standIns_.insert(&go);
  ApplyInstanceName(go, object);
  ApplyPlacement(go, object);
  // Which components the overrides name is the template's to say; only their form is checked.
  if (auto it = object.find("overrides"); it != object.end() && !it->is_object()) {
    PathSegment at(*this, "overrides");
    Problem(OverridesShape() + DescribeJson(*it));
  }
  RegisterId(object, go, nullptr);
  BuildContents(go, object);
  return &go;
}

// Recurses through BuildObject, whose depth limit bounds the recursion. Its result is not needed
// here: a null child has been reported or falls under the spent object budget.
void FileLoader::BuildContents(GameObject& go, const Json& object) {
  if (auto it = object.find("components"); it != object.end()) {
    PathSegment at(*this, "components");
    BuildComponents(go, *it);
  }
  if (auto it = object.find("children"); it != object.end()) {
    PathSegment at(*this, "children");
    if (!it->is_array()) {
      Problem("expected a list of objects, got " + DescribeJson(*it));
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        PathSegment childAt(*this, i);
        BuildObject((*it)[i], &go.GetTransform());
      }
    }
  }
}

// Creates the components and queues their JSON without decoding any field. A bad entry is reported
// and skipped, and the rest of the list goes on.
void FileLoader::BuildComponents(GameObject& go, const Json& list) {
  if (!list.is_array()) {
    Problem("expected a list of components, got " + DescribeJson(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    PathSegment at(*this, i);
    const Json& c = list[i];
    if (!c.is_object()) {
      Problem("expected a component {\"type\": \"Kind\", ...}, got " + DescribeJson(c));
      continue;
    }
    auto type = c.find("type");
    if (type == c.end()) {
      Problem("a component needs a \"type\" naming its kind");
      continue;
    }
    if (!type->is_string()) {
      PathSegment typeAt(*this, "type");
      Problem("expected a kind name, got " + DescribeJson(*type));
      continue;
    }
    const std::string typeName = type->get<std::string>();
    const Kind* kind = Registry::Global().Find(typeName);
    // Stays in force to the end of the iteration, so the problems with the kind below point at the
    // "type" key.
    PathSegment typeAt(*this, "type");
    if (kind == nullptr) {
      Problem("unknown kind " + Quoted(typeName));
      continue;
    }
    if (kind->Category() != KindCategory::Component) {
      Problem(Quoted(typeName) + " is not a component kind");
      continue;
    }
    Component* component;
    // The object already has its transform, so an entry of this kind sets the fields of that one
    // instead of adding a second.
    if (kind == &Transform::StaticKind()) {
      component = &go.GetTransform();
    } else if (kind->IsAbstract()) {
      Problem(Quoted(typeName) + " is abstract and cannot be placed");
      continue;
    } else {
      component = &engine_.AddComponent(go, *kind, false);
    }
    // Takes "type" off for a moment, so that an id problem and the queued path name the component
    // itself. It is put back afterwards because the `typeAt` segment is still open.
    path_.pop_back();
    RegisterId(c, *component, nullptr);
    pendingComponents_.push_back({component, &c, path_});
    path_.push_back("type");
  }
  // After the whole list, so that a required kind authored further down is used.
  engine_.AddRequiredComponents(go);
}

// Serves authored components and overrides alike. "id" is passed over as a key, since RegisterId
// has dealt with it for authored components.
void FileLoader::DecodeComponent(Component& c, const Json& json) {
  ReportChecks(c, DecodeObjectFields(c, json, true));
  c.CheckFields(*this);
}

// Returns the fields whose decoding reported a problem, so that ReportChecks does not complain
// about them again.
RefusedFields FileLoader::DecodeObjectFields(Object& o, const Json& json, bool hasId) {
  const Kind& kind = o.GetKind();
  RefusedFields refused;
  for (const auto& [key, value] : json.items()) {
    // Without `hasId`, as for data assets, "id" is treated like any other field name.
    if (key == "type" || (hasId && key == "id")) continue;
    PathSegment at(*this, key);
    const FieldInfo* field = kind.FindField(key);
    if (field == nullptr) {
      Problem("unknown field " + Quoted(key) + " of " + std::string(kind.Name()));
      continue;
    }
    const size_t before = Reported();
    // TargetedConstant reads these two during Decode to learn which field of which object a
    // listener belongs to.
    decodingOwner_ = &o;
    decodingField_ = key;
    field->Decode(o, value, *this);
    if (Reported() != before) refused.Add(field->Name());
  }
  return refused;
}

void FileLoader::ReportChecks(const Object& o, const RefusedFields& refused) {
  for (const Kind::AuthoredCheck* check : o.GetKind().AllChecks()) {
    // A refused field holds its default: the problem was reported already.
    if (refused.Has(check->field)) continue;
    std::vector<std::string> problems = check->check(o);
    if (problems.empty()) continue;
    PathSegment at(*this, check->field);
    for (std::string& problem : problems) Problem(std::move(problem));
  }
}

// The second pass; the whole hierarchy must be built first. Overrides come after components, so
// where both set a field of the same component the override wins. The checks of listener constants
// and those put off by AfterFields follow, when they can see the final values.
void FileLoader::DecodeFields() {
  for (auto& p : pendingComponents_) {
    path_ = p.path;
    DecodeComponent(*p.component, *p.json);
  }
  for (auto& p : pendingOverrides_) {
    path_ = p.path;
    if (!p.json->is_object()) {
      Problem("expected an object of field values, got " + DescribeJson(*p.json));
      continue;
    }
    DecodeComponent(static_cast<Component&>(*p.target), *p.json);
  }
  CheckInstanceConstants();
  RunAfterFields();
}

// Relies on pendingOverrides_ still holding its entries after they were decoded.
bool FileLoader::Overridden(const Object* component, const std::string& field) const {
  return std::any_of(pendingOverrides_.begin(), pendingOverrides_.end(), [&](const auto& p) {
    return p.target == component && p.json->is_object() && p.json->contains(field);
  });
}

// Judges the listener constants copied from templates against this instance's targets, whose
// fields an override may have changed since the template was loaded.
void FileLoader::CheckInstanceConstants() {
  for (auto& [c, path] : instanceConstants_) {
    // An override of its field replaced the listener; the new ones are this file's own.
    if (Overridden(c.owner.Get(), c.field)) continue;
    if (const Object* target = c.target.Get()) {
      if (std::string problem = c.operation->targetedConstantProblem(*target, c.constant->Get());
          !problem.empty()) {
        path_ = path;
        Problem("the listener of " + c.where +
                ", with the overrides of this instance: " + std::move(problem));
      }
    }
    // In a template the copies are kept along with its own listener constants, so an instance of
    // this template can check them again under its own overrides.
    if (mode_ == Mode::Template) listenerConstants_.push_back(std::move(c));
  }
  instanceConstants_.clear();
  path_.clear();
}

// Records listener constants of templates only, as those are the ones an instance may have to
// check again. The location text is made now, because path_ moves on.
void FileLoader::TargetedConstant(Object& target, const OperationInfo& op,
                                  std::shared_ptr<ConstantArg> constant) {
  if (mode_ != Mode::Template || decodingOwner_ == nullptr) return;
  listenerConstants_.push_back({decodingOwner_, decodingField_, &target, &op, std::move(constant),
                                "template " + Quoted(file_) + " at " + Path()});
}

void FileLoader::RunAfterFields() {
  for (auto& [path, check] : afterFields_) {
    path_ = std::move(path);
    check();
  }
  afterFields_.clear();
  path_.clear();
}

// Puts `check` off until the fields are decoded and saves the current path, so that its problems
// are still shown at the place that asked for it.
void FileLoader::AfterFields(std::function<void()> check) {
  afterFields_.emplace_back(path_, std::move(check));
}

// Decodes at once without queues: the asset exists already and its file has no ids to collect
// first.
void FileLoader::DecodeAsset(Object& asset, const Json& description) {
  const RefusedFields refused = DecodeObjectFields(asset, description, false);
  ReportChecks(asset, refused);
  if (auto* data = dynamic_cast<DataAsset*>(&asset)) data->CheckFields(*this, refused);
  RunAfterFields();
}

Object* FileLoader::Lookup(std::string_view ids, std::string_view ref) {
  auto it = scope_.ids.find(std::string(ids));
  if (it == scope_.ids.end()) {
    // Inside an instance whose template failed to load: that failure is reported already.
    if (const auto slash = ids.find('/'); slash != std::string_view::npos)
      if (auto outer = scope_.ids.find(std::string(ids.substr(0, slash)));
          outer != scope_.ids.end() && standIns_.contains(outer->second))
        return nullptr;
    Problem(Quoted(ref) + ": " + MissingId(ids));
    return nullptr;
  }
  return it->second;
}

// Words the message for an id that was not found. If "a" is registered but "a/b" is not, "a/b/c"
// is explained as "a" lacking "b".
std::string FileLoader::MissingId(std::string_view ids) const {
  // What is missing is the part after the longest leading part that names something.
  for (size_t slash = ids.rfind('/'); slash != std::string_view::npos && slash > 0;
       slash = ids.rfind('/', slash - 1)) {
    const std::string outer(ids.substr(0, slash));
    if (!scope_.ids.contains(outer)) continue;
    const std::string_view rest = ids.substr(slash + 1);
    const std::string inner(rest.substr(0, rest.find('/')));
    const auto tmpl = instanceTemplates_.find(outer);
    // instanceTemplates_ knows only the instances written in this file. One nested inside a
    // template is recognised by registered ids that continue its own with "/".
    const bool instance = tmpl != instanceTemplates_.end() ||
                          std::any_of(scope_.ids.begin(), scope_.ids.end(), [&](const auto& id) {
                            return id.first.starts_with(outer + "/");
                          });
    if (!instance)
      return Quoted(outer) + " is not a template instance, so it has no id " + Quoted(inner) +
             " inside it";
    return "the instance " + Quoted(outer) +
           (tmpl != instanceTemplates_.end() ? " of " + Quoted(tmpl->second) : std::string()) +
           " has no id " + Quoted(inner) + " inside it";
  }
  return "no object or component with id " + Quoted(ids.substr(0, ids.find('/'))) + " in this file";
}

// Splits off the kind after the last ':', finds the base by its prefix, steps from an object to a
// component where one is wanted, and finally checks the kind. A null result needs no further
// report from the caller.
Object* FileLoader::ResolveTarget(const std::string& ref, const Kind& expected) {
  std::string base = ref;
  std::string kindName;
  if (const auto colon = ref.rfind(':'); colon != std::string::npos) {
    base = ref.substr(0, colon);
    kindName = ref.substr(colon + 1);
    if (kindName.empty()) {
      Problem(Quoted(ref) +
              ": no component kind after \":\" (\"#id:Kind\", or \"#id\" for the object)");
      return nullptr;
    }
  }
  const Kind* named = nullptr;
  if (!kindName.empty()) {
    named = Registry::Global().Find(kindName);
    if (named == nullptr || named->Category() != KindCategory::Component) {
      Problem(Quoted(ref) + ": unknown component kind " + Quoted(kindName));
      return nullptr;
    }
  }
  Object* target = nullptr;
  if (base.starts_with("#")) {
    if (mode_ == Mode::DataAsset) {
      Problem(Quoted(ref) + ": a data asset cannot refer to scene objects");
      return nullptr;
    }
    target = Lookup(std::string_view(base).substr(1), ref);
  } else if (base.starts_with("templates/")) {
    target = content_.Template(base, engine_, problems_);
    if (target == nullptr) {
      Problem(Quoted(ref) + ": template " + Quoted(base) + " could not be loaded");
      return nullptr;
    }
  } else if (const bool data = base.starts_with("data/"); data || FindAssetSource(base)) {
    // Data assets of data/*.json and assets of their own file formats alike.
    const char* what = data ? "data asset" : "asset";
    if (named != nullptr) {
      Problem(Quoted(ref) + ": a" + std::string(data ? " data" : "n") + " asset has no components");
      return nullptr;
    }
    target = data ? content_.Data(base, engine_, problems_)
                  : content_.SourcedAsset(base, engine_, problems_);
    if (target == nullptr) {
      Problem(Quoted(ref) + ": " + what + " " + Quoted(base) + " could not be loaded");
      return nullptr;
    }
  } else if (base.starts_with("audio/")) {
    if (named != nullptr) {
      Problem(Quoted(ref) + ": an audio clip has no components");
      return nullptr;
    }
    target = engine_.Audio().Clip(base, content_, problems_);
    if (target == nullptr) {
      Problem(Quoted(ref) + ": audio clip " + Quoted(base) + " could not be loaded");
      return nullptr;
    }
  } else {
    Problem(
        "a reference is \"#id\", \"#id:Kind\", \"templates/NAME.json\", \"data/NAME.json\", "
        "\"audio/NAME.wav\", \"meshes/NAME.obj\", \"textures/NAME.png\" or a primitive mesh "
        "(\"cube\", \"sphere\", \"capsule\", \"cylinder\", \"plane\", \"quad\"), got \"" +
        ref + "\"");
    return nullptr;
  }
  // Only a failed "#id" lookup arrives here with null, and Lookup has already dealt with its
  // message.
  if (target == nullptr) return nullptr;
  if (named != nullptr) {
    auto* go = dynamic_cast<GameObject*>(target);
    if (go == nullptr) {
      Problem(Quoted(ref) + ": " + Quoted(base) + " is a component, not an object");
      return nullptr;
    }
    target = go->GetComponent(*named);
    if (target == nullptr) {
      // The missing component may belong to the template that failed to load, which was reported
      // then.
      if (standIns_.contains(go)) return nullptr;
      Problem(Quoted(ref) + ": " + Quoted(go->Name()) + " has no " + kindName + " component");
      return nullptr;
    }
  }
  // Lets a plain "#id" or template path fill a component field by taking the object's component of
  // the expected kind. After "#id:Kind" the target is a component already and passes through
  // unchanged.
  if (expected.Category() == KindCategory::Component) {
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      target = go->GetComponent(expected);
      if (target == nullptr) {
        if (standIns_.contains(go)) return nullptr;
        Problem(Quoted(ref) + ": " + Quoted(go->Name()) + " has no " +
                std::string(expected.Name()) + " component");
        return nullptr;
      }
    }
  }
  // Catches, for example, "#id:Kind" with a kind that exists on the object but is not the one the
  // field needs.
  if (!target->GetKind().IsA(expected)) {
    Problem(Quoted(ref) + " is " + WithArticle(target->GetKind().Name()) + ", but " +
            WithArticle(expected.Name()) + " is needed here");
    return nullptr;
  }
  return target;
}

// Resolves at once, which works for ids further down the file because DecodeFields runs after all
// of them are registered. On failure `assign` is not called.
void FileLoader::Reference(std::string ref, const Kind& expected,
                           std::function<void(Object*)> assign) {
  if (Object* target = ResolveTarget(ref, expected)) assign(target);
}

// Expecting the base kind Object lets a target of any kind through, so the answer is its actual
// kind. Failures are reported just as for Reference.
const Kind* FileLoader::ReferencedKind(std::string_view ref) {
  Object* target = ResolveTarget(std::string(ref), Object::StaticKind());
  return target != nullptr ? &target->GetKind() : nullptr;
}

}  // namespace tarn
