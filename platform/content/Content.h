#pragma once
// Content: the authored data of the game in one folder —
//   build.json              {"scenes": ["Boot", "Level1", ...]}, loadable by name
//   scenes/NAME.json        {"objects": [OBJECT, ...]}
//   templates/NAME.json     one OBJECT (its ids are local to the file)
//   data/NAME.json          {"type": "LevelsData", FIELD: VALUE, ...}
// (the format is described in docs/CONTENT.md). Loading checks everything and reports
// every problem with its file and JSON path; a scene with problems is not started.
// Templates become prototypes and data assets objects of the engine that loads them,
// each loaded once and kept while the engine lives.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/Problem.h"
#include "platform/core/Handle.h"
#include "platform/core/Json.h"

namespace tarn {

class DataAsset;
class Engine;
class GameObject;
class Object;

class Content {
 public:
  /// Reads `root`/build.json; problems with it are in Problems().
  explicit Content(std::filesystem::path root);
  ~Content();

  const std::filesystem::path& Root() const { return root_; }
  const std::vector<std::string>& Scenes() const { return scenes_; }
  bool HasScene(std::string_view name) const;
  /// Problems of build.json. Problems of scenes, templates and data assets go to the
  /// engine's log when a scene is staged, and are returned by CheckAll.
  const ProblemList& Problems() const { return problems_; }

  /// Builds scene `name` as staged objects of `engine` (no lifecycle calls yet). On
  /// any problem every problem is written to the engine's error log, nothing is left
  /// behind and false is returned.
  bool StageScene(const std::string& name, Engine& engine, std::vector<GameObject*>& roots);

  /// The prototype of "templates/NAME.json", loading it on first use; null on problems
  /// (the file's own problems are added to `found` the first time).
  GameObject* Template(const std::string& ref, Engine& engine, ProblemList& found);
  /// The asset "data/NAME.json", loading it on first use; null on problems.
  DataAsset* Data(const std::string& ref, Engine& engine, ProblemList& found);
  /// Template-local ids of a loaded template's objects and components.
  const std::unordered_map<std::string, Object*>* TemplateIds(const GameObject& prototype) const;

  /// Loads every scene of the build list and every template and data asset file into
  /// `engine` (a scratch engine) and returns every problem found in the folder.
  ProblemList CheckAll(Engine& engine);

  /// Reads and parses a JSON file; a problem (with line and column) when it can't.
  bool ReadJson(const std::string& relative, Json& out, ProblemList& problems) const;
  /// The file name shown in problems: the root joined with the relative path.
  std::string DisplayName(const std::string& relative) const;

 private:
  friend class FileLoader;
  struct TemplateEntry {
    Handle<GameObject> prototype;
    std::unordered_map<std::string, Object*> ids;
    bool failed = false;
  };
  struct DataEntry {
    Handle<DataAsset> asset;
    bool failed = false;
  };

  bool StageSceneInto(const std::string& name, Engine& engine, std::vector<GameObject*>& roots,
                      ProblemList& found);
  /// A path inside the content folder: "templates/X.json", no "..", not absolute.
  static bool SafeRelative(const std::string& relative);

  std::filesystem::path root_;
  std::vector<std::string> scenes_;
  ProblemList problems_;
  std::unordered_map<std::string, TemplateEntry> templates_;
  std::unordered_map<std::string, DataEntry> data_;
  std::vector<std::string> loadingTemplates_;
};

}  // namespace tarn
