#pragma once
// Content: the authored data of the game in one folder —
//   build.json              {"scenes": ["Boot", "Level1", ...]}, loadable by name
//   scenes/NAME.json        {"objects": [OBJECT, ...]}
//   templates/NAME.json     one OBJECT (its ids are local to the file)
//   data/NAME.json          {"type": "LevelsData", FIELD: VALUE, ...}
//   physics.json            optional physics settings (PhysicsFile)
//   audio/NAME.wav          sound clips (AudioService::Clip)
// (the format is described in docs/CONTENT.md). Loading checks everything and reports
// every problem with its file and JSON path; a scene with problems is not started.
// Templates become prototypes and data assets objects of the engine that loads them,
// each loaded once and kept while the engine lives. Every file is read through
// ReadJson, which only reads regular files whose real path lies inside the folder's.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/ListenerConstant.h"
#include "platform/content/Problem.h"
#include "platform/core/Handle.h"
#include "platform/core/Json.h"
#include "platform/physics/PhysicsSettings.h"

namespace tarn {

class Clock;
class DataAsset;
class Engine;
class GameObject;
class Object;
class PhysicsWorld;

class Content {
 public:
  /// How many templates and data assets may be loading at once, each loaded from a
  /// field or instance of the one before (a longer chain is a problem of its last file).
  static constexpr size_t kMaxLoadingFiles = 64;
  /// The largest content file that is read, in bytes (256 MiB).
  static constexpr int64_t kMaxFileBytes = int64_t{256} << 20;

  /// What assets of their own file formats (AssetSource) keep of the data they decode.
  enum class DecodedData {
    Kept,      ///< all of it (the default)
    NoPixels,  ///< a run that draws nothing: textures keep their size, and are not decoded
    Dropped,   ///< CheckAll: each file is decoded to find its problems, and none of it is kept
  };

  /// Reads `root`/build.json; problems with it are in Problems().
  explicit Content(std::filesystem::path root);
  ~Content();

  const std::filesystem::path& Root() const { return root_; }
  const std::vector<std::string>& Scenes() const { return scenes_; }
  bool HasScene(std::string_view name) const;
  /// Problems of build.json (an empty build list is one). Problems of scenes, templates and data
  /// assets go to the engine's log when a scene is staged, and are returned by CheckAll.
  const ProblemList& Problems() const { return problems_; }
  /// The settings of physics.json, read with build.json: the defaults where the file
  /// is missing or a value is wrong. Its problems stop every scene from being staged
  /// and are returned by CheckAll.
  const PhysicsSettings& Physics() const { return physics_; }
  /// Applies physics.json to `clock` and `world` (PhysicsSettings::ApplyTo); does
  /// nothing without the file or when it has problems, so values set in code stay.
  void ApplyPhysics(Clock& clock, PhysicsWorld& world) const;

  /// Builds scene `name` as staged objects of `engine` (no lifecycle calls yet). On
  /// any problem every problem is written to the engine's error log, nothing is left
  /// behind and false is returned.
  bool StageScene(const std::string& name, Engine& engine, std::vector<GameObject*>& roots);

  /// The prototype of "templates/NAME.json", loading it on first use; null on problems
  /// (the file's own problems are added to `found` the first time).
  GameObject* Template(const std::string& ref, Engine& engine, ProblemList& found);
  /// The asset "data/NAME.json", loading it on first use; null on problems.
  DataAsset* Data(const std::string& ref, Engine& engine, ProblemList& found);
  /// The asset of an AssetSource ("meshes/Rock.obj", "cube"), loading it on first use;
  /// null on problems (added to `found` the first time).
  DataAsset* SourcedAsset(const std::string& ref, Engine& engine, ProblemList& found);

  DecodedData Decoding() const { return decoding_; }
  /// For assets loaded from now on; set before the first scene is staged.
  void SetDecoding(DecodedData decoding) { decoding_ = decoding; }

  /// Loads every scene of the build list and every template, data asset and audio
  /// file into `engine` (a scratch engine) and returns every problem found in the folder.
  /// Meshes and textures are read at DecodedData::Dropped, so a check holds the decoded
  /// data of one file at a time; they are left in `engine` without their data.
  /// `scenesChecked`, where given, gets how many scene files were read, listed or not.
  ProblemList CheckAll(Engine& engine, size_t* scenesChecked = nullptr);

  /// Reads and parses `relative` (see JsonReader). Refused with a problem: a path that
  /// leaves the content folder ("..", or a symbolic link whose target lies outside the
  /// folder's real path), a missing file, anything but a regular file, a file the
  /// system cannot read. Returns whether `out` holds the document; it may still have
  /// problems (duplicate keys), so callers count them.
  bool ReadJson(const std::string& relative, Json& out, ProblemList& problems) const;
  /// Reads the bytes of `relative` with the same refusals as ReadJson (audio clips,
  /// meshes and textures come this way).
  bool ReadText(const std::string& relative, std::string& text, ProblemList& problems) const;
  /// The file name shown in problems: the root joined with the relative path.
  std::string DisplayName(const std::string& relative) const;

 private:
  friend class FileLoader;
  struct TemplateEntry {
    Handle<GameObject> prototype;
    std::unordered_map<std::string, Object*> ids;
    std::vector<ListenerConstant> listenerConstants;
    bool failed = false;
  };
  struct DataEntry {
    Handle<DataAsset> asset;
    bool failed = false;
  };

  /// The entry of a loaded template: its template-local ids and listener constants.
  const TemplateEntry* FindTemplate(const GameObject& prototype) const;
  bool StageSceneInto(const std::string& name, Engine& engine, std::vector<GameObject*>& roots,
                      ProblemList& found);
  /// The files ending in `extension` under `folder` (relative paths, sorted). Symbolic
  /// links to folders are followed where they stay inside the content folder, each folder
  /// walked once; a link that leads outside and a folder that cannot be read are problems.
  std::vector<std::string> FilesUnder(std::string_view folder, ProblemList& problems,
                                      std::string_view extension = ".json") const;
  /// The name by which a file of `kind` ("templates", "data", "scenes") that `relative` leads
  /// to was first asked for, when that was another name; else null, and `relative` is that
  /// first name from now on.
  const std::string* FirstName(std::string_view kind, const std::string& relative);
  /// A problem of `ref` when kMaxLoadingFiles files are loading already.
  bool TooDeep(const std::string& ref, ProblemList& found) const;
  /// Why `relative` is no path inside the content folder as its files are named
  /// ("templates/X.json": no "..", "." or empty parts, not absolute, "/" between parts),
  /// or empty when it is one.
  static std::string PathProblem(std::string_view relative);

  std::filesystem::path root_;
  std::filesystem::path realRoot_;  // symbolic links resolved
  std::vector<std::string> scenes_;
  ProblemList problems_;
  PhysicsSettings physics_;
  bool hasPhysicsFile_ = false;
  DecodedData decoding_ = DecodedData::Kept;
  ProblemList physicsProblems_;
  std::unordered_map<std::string, TemplateEntry> templates_;
  std::unordered_map<std::string, DataEntry> data_;
  std::unordered_map<std::string, std::string> firstNames_;  // kind, NUL, real path -> name
  std::vector<std::string> loading_;  // templates and data assets being loaded, outermost first
};

}  // namespace tarn
