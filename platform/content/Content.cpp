#include "platform/content/Content.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/FileLoader.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"

namespace tarn {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; authors need
// only the part after it, which names the line and column.
std::string ParseMessage(const std::string& what) {
  const auto close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

std::string StemOf(const std::string& relative) {
  return std::filesystem::path(relative).stem().string();
}

}  // namespace

Content::Content(std::filesystem::path root) : root_(std::move(root)) {
  Json build;
  if (!ReadJson("build.json", build, problems_)) return;
  const std::string file = DisplayName("build.json");
  if (!build.is_object()) {
    problems_.push_back({file, "", "expected an object {\"scenes\": [...]}"});
    return;
  }
  for (const auto& [key, value] : build.items())
    if (key != "scenes") problems_.push_back({file, "/" + key, "unknown key \"" + key + "\""});
  auto scenes = build.find("scenes");
  if (scenes == build.end() || !scenes->is_array()) {
    problems_.push_back({file, "/scenes", "expected a list of scene names"});
    return;
  }
  for (size_t i = 0; i < scenes->size(); ++i) {
    const Json& s = (*scenes)[i];
    const std::string at = "/scenes/" + std::to_string(i);
    if (!s.is_string() || s.get<std::string>().empty()) {
      problems_.push_back({file, at, "expected a scene name, got " + DescribeJson(s)});
      continue;
    }
    const std::string name = s.get<std::string>();
    if (!SafeRelative("scenes/" + name + ".json")) {
      problems_.push_back({file, at, "scene name \"" + name + "\" may not contain a path"});
      continue;
    }
    if (HasScene(name)) {
      problems_.push_back({file, at, "scene \"" + name + "\" is listed twice"});
      continue;
    }
    if (!std::filesystem::exists(root_ / "scenes" / (name + ".json")))
      problems_.push_back({file, at, "no scene file scenes/" + name + ".json"});
    scenes_.push_back(name);
  }
}

Content::~Content() = default;

bool Content::HasScene(std::string_view name) const {
  return std::find(scenes_.begin(), scenes_.end(), name) != scenes_.end();
}

std::string Content::DisplayName(const std::string& relative) const {
  return (root_ / relative).string();
}

bool Content::SafeRelative(const std::string& relative) {
  const std::filesystem::path p(relative);
  if (p.is_absolute() || relative.find('\\') != std::string::npos) return false;
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  return true;
}

bool Content::ReadJson(const std::string& relative, Json& out, ProblemList& problems) const {
  const std::string file = DisplayName(relative);
  if (!SafeRelative(relative)) {
    problems.push_back({file, "", "the path leaves the content folder"});
    return false;
  }
  std::ifstream in(root_ / relative, std::ios::binary);
  if (!in) {
    problems.push_back({file, "", "file not found"});
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    out = Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    problems.push_back({file, "", "invalid JSON: " + ParseMessage(e.what())});
    return false;
  }
  return true;
}

const std::unordered_map<std::string, Object*>* Content::TemplateIds(
    const GameObject& prototype) const {
  for (const auto& [ref, entry] : templates_)
    if (entry.prototype.Get() == &prototype) return &entry.ids;
  return nullptr;
}

GameObject* Content::Template(const std::string& ref, Engine& engine, ProblemList& found) {
  // A template is entered in the cache only once loaded, so a cycle shows here.
  if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), ref) !=
      loadingTemplates_.end()) {
    std::string cycle;
    for (auto it = std::find(loadingTemplates_.begin(), loadingTemplates_.end(), ref);
         it != loadingTemplates_.end(); ++it)
      cycle += *it + " -> ";
    found.push_back({DisplayName(ref), "", "template cycle: " + cycle + ref});
    return nullptr;
  }
  if (auto it = templates_.find(ref); it != templates_.end())
    return it->second.failed ? nullptr : it->second.prototype.Get();
  Json doc;
  ProblemList local;
  if (!ref.ends_with(".json")) {
    local.push_back({DisplayName(ref), "", "a template file ends in .json"});
  } else if (ReadJson(ref, doc, local)) {
    loadingTemplates_.push_back(ref);
    FileLoader loader(*this, engine, ref, FileLoader::Mode::Template, local);
    GameObject* root = loader.BuildObject(doc, nullptr);
    loader.DecodeFields();
    loadingTemplates_.pop_back();
    if (local.empty() && root != nullptr) {
      TemplateEntry& done = templates_[ref];
      done.prototype = root;
      done.ids = loader.TakeIds();
      return root;
    }
    if (root != nullptr) engine.DiscardStaged(*root);
  }
  templates_[ref].failed = true;
  found.insert(found.end(), local.begin(), local.end());
  return nullptr;
}

DataAsset* Content::Data(const std::string& ref, Engine& engine, ProblemList& found) {
  if (auto it = data_.find(ref); it != data_.end())
    return it->second.failed ? nullptr : it->second.asset.Get();
  data_[ref];
  Json doc;
  ProblemList local;
  const std::string file = DisplayName(ref);
  DataAsset* asset = nullptr;
  if (!ref.ends_with(".json")) {
    local.push_back({file, "", "a data asset file ends in .json"});
  } else if (ReadJson(ref, doc, local)) {
    const Kind* kind = nullptr;
    if (!doc.is_object()) {
      local.push_back({file, "", "expected an object {\"type\": \"Kind\", ...}"});
    } else if (auto type = doc.find("type"); type == doc.end() || !type->is_string()) {
      local.push_back({file, "/type", "a data asset needs a \"type\" naming its kind"});
    } else if (kind = Registry::Global().Find(type->get<std::string>());
               kind == nullptr || kind->Category() != KindCategory::DataAsset ||
               kind->IsAbstract()) {
      local.push_back(
          {file, "/type", "unknown data asset kind \"" + type->get<std::string>() + "\""});
      kind = nullptr;
    }
    if (kind != nullptr) {
      asset = &engine.CreateAsset(*kind, StemOf(ref));
      // Entered before its fields are read, so assets may refer to each other.
      data_[ref].asset = asset;
      FileLoader loader(*this, engine, ref, FileLoader::Mode::DataAsset, local);
      loader.DecodeAsset(*asset, doc);
    }
  }
  if (!local.empty()) {
    data_[ref].failed = true;
    found.insert(found.end(), local.begin(), local.end());
    return nullptr;
  }
  return asset;
}

bool Content::StageSceneInto(const std::string& name, Engine& engine,
                             std::vector<GameObject*>& roots, ProblemList& found) {
  const std::string relative = "scenes/" + name + ".json";
  Json doc;
  if (!ReadJson(relative, doc, found)) return false;
  const std::string file = DisplayName(relative);
  FileLoader loader(*this, engine, relative, FileLoader::Mode::Scene, found);
  if (!doc.is_object()) {
    found.push_back({file, "", "expected an object {\"objects\": [...]}"});
    return false;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "objects") found.push_back({file, "/" + key, "unknown key \"" + key + "\""});
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) {
    found.push_back({file, "/objects", "expected a list of objects"});
    return false;
  }
  const size_t before = found.size();
  for (size_t i = 0; i < objects->size(); ++i) {
    PathSegment at(loader, "objects");
    PathSegment index(loader, i);
    if (GameObject* root = loader.BuildObject((*objects)[i], nullptr)) roots.push_back(root);
  }
  loader.DecodeFields();
  if (found.size() == before) return true;
  for (GameObject* root : roots) engine.DiscardStaged(*root);
  roots.clear();
  return false;
}

bool Content::StageScene(const std::string& name, Engine& engine, std::vector<GameObject*>& roots) {
  if (!HasScene(name)) {
    engine.GetLog().Error("Scene \"" + name + "\" is not in the build list " +
                          DisplayName("build.json"));
    return false;
  }
  ProblemList found;
  if (StageSceneInto(name, engine, roots, found)) return true;
  for (const Problem& p : found) engine.GetLog().Error(p.ToString());
  engine.GetLog().Error("Scene \"" + name + "\" was not loaded: " + std::to_string(found.size()) +
                        (found.size() == 1 ? " problem" : " problems"));
  return false;
}

ProblemList Content::CheckAll(Engine& engine) {
  ProblemList all = problems_;
  std::set<std::string> checkedScenes;
  auto checkScene = [&](const std::string& name) {
    if (!checkedScenes.insert(name).second) return;
    std::vector<GameObject*> roots;
    ProblemList found;
    if (StageSceneInto(name, engine, roots, found))
      for (GameObject* root : roots) engine.DiscardStaged(*root);
    all.insert(all.end(), found.begin(), found.end());
  };
  for (const std::string& scene : scenes_)
    if (std::filesystem::exists(root_ / "scenes" / (scene + ".json"))) checkScene(scene);
  auto filesUnder = [&](const char* folder) {
    std::vector<std::string> out;
    std::error_code ec;
    const auto dir = root_ / folder;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".json")
        out.push_back(std::filesystem::relative(e.path(), root_).generic_string());
    std::sort(out.begin(), out.end());
    return out;
  };
  for (const std::string& f : filesUnder("scenes")) checkScene(StemOf(f));
  for (const std::string& f : filesUnder("templates")) Template(f, engine, all);
  for (const std::string& f : filesUnder("data")) Data(f, engine, all);
  // A template's problems are reported where it is first loaded; keep each once.
  ProblemList unique;
  for (const Problem& p : all)
    if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(p);
  return unique;
}

}  // namespace tarn
