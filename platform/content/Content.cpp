/*
 * Reads a content folder into what an engine runs: scenes are staged anew at each load, while
 * templates and assets are loaded once per reference and then served from a cache. The constructor
 * checks build.json and keeps its scene list; StageScene stages one listed scene, and CheckAll
 * goes over the whole folder and returns what is wrong with it. Authored mistakes are gathered as
 * Problem entries rather than thrown, and a load that adds any gives no result. Template and Data
 * share loading_, the stack of files being loaded, which bounds how deep files may load each other
 * and shows template cycles.
 */
#include "platform/content/Content.h"

#include <cassert>

#include <algorithm>
#include <system_error>
#include <unordered_set>

#include "platform/content/AssetSource.h"
#include "platform/content/FileLoader.h"
#include "platform/content/JsonReader.h"
#include "platform/content/PhysicsFile.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/PathWithin.h"
#include "platform/core/QuotedText.h"
#include "platform/core/RegularFile.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

// "sub/Inner" of "scenes/sub/Inner.json".
std::string StemPath(const std::string& scene) {
  // Only the last extension goes, so "scenes/a.b.json" gives "a.b", and "scenes/" + name + ".json"
  // leads back to the same file.
  return fs::path(scene).lexically_relative("scenes").replace_extension().generic_string();
}

// The folders are dropped as well: "data/sub/Rock.json" gives "Rock", the name Data creates the
// asset under.
std::string StemOf(const std::string& relative) {
  return fs::path(relative).stem().string();
}

// Why `file` cannot be reached, or empty when it can (it may still be no regular file).
std::string Unreachable(const fs::path& file) {
  // The constructor compares the result with the very text "not found" to choose its message, so
  // that text has to change in both places or in neither.
  std::error_code ec;
  const fs::file_type type = fs::status(file, ec).type();
  // A part of the path that is a file is no missing file: the author named a folder wrongly.
  if (type == fs::file_type::not_found)
    return ec == std::errc::not_a_directory ? ec.message() : "not found";
  // Other errors, such as a folder that may not be searched, are given in the system's words. A
  // folder in the file's place gives an empty text, so a caller that needs a file tests for that
  // itself.
  return ec ? ec.message() : "";
}

// The JSON path of a key of the file's outermost object.
std::string KeyPath(std::string_view key) {
  std::string path;
  AppendPathSegment(path, key);
  return path;
}

// Keeps a file on the list of those loading for as long as it loads.
class LoadingFile {
 public:
  // Guards nest like the loads they stand for, so the entry at the back is this guard's own when
  // it ends. The list must outlive the guard, which keeps a reference to it.
  LoadingFile(std::vector<std::string>& loading, const std::string& ref) : loading_(loading) {
    loading_.push_back(ref);
  }
  ~LoadingFile() { loading_.pop_back(); }
  // A copy would take a second entry off the list when it ends.
  LoadingFile(const LoadingFile&) = delete;
  LoadingFile& operator=(const LoadingFile&) = delete;

 private:
  std::vector<std::string>& loading_;
};

}  // namespace

Content::Content(fs::path root) : root_(std::move(root)) {
  // Set before anything is read, because ReadText compares each file's resolved place with it.
  realRoot_ = ResolvedPath(root_);
  hasPhysicsFile_ = PhysicsFile::Read(*this, physics_, physicsProblems_);
  Json build;
  if (!ReadJson("build.json", build, problems_)) return;
  const std::string file = DisplayName("build.json");
  if (!build.is_object()) {
    problems_.push_back({file, "", "expected an object {\"scenes\": [...]}"});
    return;
  }
  // An unknown key is reported but does not stop the reading, so the problems of the scene list
  // show in the same run.
  for (const auto& [key, value] : build.items())
    if (key != "scenes") problems_.push_back({file, KeyPath(key), "unknown key " + Quoted(key)});
  auto scenes = build.find("scenes");
  if (scenes == build.end() || !scenes->is_array()) {
    problems_.push_back({file, "/scenes", "expected a list of scene names"});
    return;
  }
  if (scenes->empty()) problems_.push_back({file, "/scenes", "no scenes listed"});
  for (size_t i = 0; i < scenes->size(); ++i) {
    const Json& s = (*scenes)[i];
    const std::string at = "/scenes/" + std::to_string(i);
    // An empty name is refused here because PathProblem lets an empty path pass.
    if (!s.is_string() || s.get<std::string>().empty()) {
      problems_.push_back({file, at, "expected a scene name, got " + DescribeJson(s)});
      continue;
    }
    const std::string name = s.get<std::string>();
    // A scene's name is its path under scenes/, held to the rules of every content path.
    if (const std::string why = PathProblem(name); !why.empty()) {
      problems_.push_back({file, at, "scene name " + Quoted(name) + ": " + why});
      continue;
    }
    // This catches the same text listed twice; FirstName below catches two names for one file.
    // With scenes/B.json a link to A.json, the list ["A", "B"] keeps A and reports B.
    if (HasScene(name)) {
      problems_.push_back({file, at, "scene " + Quoted(name) + " is listed twice"});
      continue;
    }
    const std::string scene = "scenes/" + name + ".json";
    if (const std::string* first = FirstName("scenes", scene); first != nullptr) {
      problems_.push_back({file, at,
                           "scene " + Quoted(name) + " is the file of scene " +
                               Quoted(StemPath(*first)) + ", listed already"});
      continue;
    }
    if (const std::string why = Unreachable(root_ / scene); why == "not found")
      problems_.push_back({file, at, "no scene file " + Escaped(scene)});
    else if (!why.empty())
      problems_.push_back({file, at, "cannot read " + Escaped(scene) + ": " + why});
    else if (std::error_code ec; fs::is_directory(root_ / scene, ec))
      problems_.push_back(
          {file, at, "cannot read " + Escaped(scene) + ": expected a file, found a folder"});
    // A name whose file is missing, unreadable or a folder is kept too. HasScene then knows it, so
    // loading the scene reports the trouble with the file instead of saying that the scene is not
    // in the build list.
    scenes_.push_back(name);
  }
}

Content::~Content() = default;

// Nothing is applied when the physics file has any problem: the clock and the world stay as they
// were, and the same problems stop each scene in StageSceneInto.
void Content::ApplyPhysics(Clock& clock, PhysicsWorld& world) const {
  if (hasPhysicsFile_ && physicsProblems_.empty()) physics_.ApplyTo(clock, world);
}

bool Content::HasScene(std::string_view name) const {
  return std::find(scenes_.begin(), scenes_.end(), name) != scenes_.end();
}

// Built on the root as it was given, not on the resolved one, so messages show the path the way
// the user wrote it. An absolute `relative` replaces the root in this join, so a message that
// refuses such a path shows that path alone.
std::string Content::DisplayName(const std::string& relative) const {
  return (root_ / relative).string();
}

namespace {

// "a//b" and "a/" would name the file of "a/b" and the folder "a" under a second name, and
// a clip or an asset read twice under two names would be two of them.
bool HasEmptyPart(std::string_view relative) {
  return relative.ends_with('/') || relative.find("//") != std::string_view::npos;
}

}  // namespace

// Judges the text alone and never looks at the disk; where links lead is checked in ReadText. Any
// ".." part is refused, even in "a/../b", which would end inside the folder.
std::string Content::PathProblem(std::string_view relative) {
  const fs::path p(relative);
  bool up = p.is_absolute();
  bool dot = false;
  for (const auto& part : p) {
    up = up || part == "..";
    dot = dot || part == ".";
  }
  // Tested before the "." parts, so "./../x" is reported for the graver of its two faults.
  if (up) return "the path leaves the content folder";
  // "./x" stays inside, but is not how the folder's files are named.
  if (dot) return "a path in the content folder is written without \".\" parts";
  // Looked for in the text, since the parts of an fs::path do not show it: "a//b" iterates as "a"
  // and "b".
  if (HasEmptyPart(relative))
    return "a path in the content folder is written without empty parts (\"//\", or a \"/\" at "
           "the end)";
  // On some systems a backslash separates folders and on others it is a plain character of a name,
  // so one reference could mean two different files.
  if (relative.find('\\') != std::string_view::npos)
    return "a path in the content folder is written with \"/\" between its parts, not \"\\\"";
  // The system's file calls take a path as ending at its first NUL, so the file opened would not
  // be the one named.
  if (relative.find('\0') != std::string_view::npos)
    return "a path in the content folder has no NUL bytes";
  return "";
}

// The path is judged twice: first as written, then by where it really leads, since a link inside
// the folder can point out of it. A refusal adds one problem and returns false.
bool Content::ReadText(const std::string& relative, std::string& text,
                       ProblemList& problems) const {
  auto refuse = [&](std::string message) {
    problems.push_back({DisplayName(relative), "", std::move(message)});
    return false;
  };
  if (std::string why = PathProblem(relative); !why.empty()) return refuse(std::move(why));
  std::error_code ec;
  // Resolves the links in the path and fails when the file does not exist, so a missing file is
  // told apart here from one that cannot be read.
  const fs::path real = fs::canonical(root_ / relative, ec);
  if (ec == std::errc::no_such_file_or_directory) return refuse("file not found");
  if (ec) return refuse("cannot read: " + ec.message());
  if (!PathWithin(real, realRoot_))
    return refuse("the path leaves the content folder (it leads to " + Escaped(real.string()) +
                  ")");
  // Reads the resolved path, the one just compared with the root, and not the name that led to it.
  if (std::string why = RegularFile::Read(real, kMaxFileBytes, text); !why.empty())
    return refuse(std::move(why));
  return true;
}

bool Content::ReadJson(const std::string& relative, Json& out, ProblemList& problems) const {
  std::string text;
  return ReadText(relative, text, problems) &&
         JsonReader::Parse(text, DisplayName(relative), out, problems);
}

// Returns null for the name a file was first met under, and again whenever that name comes back;
// another name for the same file gets the first one. If "templates/B.json" links to
// "templates/A.json" and A came first, B gives "templates/A.json". A path that is malformed or
// cannot be resolved gives null and is not recorded, which leaves the report to the caller's own
// check or read.
const std::string* Content::FirstName(std::string_view kind, const std::string& relative) {
  if (!PathProblem(relative).empty()) return nullptr;
  std::error_code ec;
  const fs::path real = fs::canonical(root_ / relative, ec);
  if (ec) return nullptr;
  // The kind is part of the key, so a file met as one kind does not count as a second name in
  // another. An existing entry is left as it is, which keeps the first name first.
  const auto [it, fresh] =
      firstNames_.try_emplace(std::string(kind) + '\0' + real.string(), relative);
  return fresh || it->second == relative ? nullptr : &it->second;
}

// Templates and data assets count together, since both put their files on loading_. The message
// names the outermost file, where the chain began.
bool Content::TooDeep(const std::string& ref, ProblemList& found) const {
  if (loading_.size() < kMaxLoadingFiles) return false;
  found.push_back({DisplayName(ref), "",
                   "templates and data assets load each other more than " +
                       std::to_string(kMaxLoadingFiles) + " files deep (starting from " +
                       Escaped(loading_.front()) + ")"});
  return true;
}

// Compares addresses, so only the prototype object itself is found, not an instance made from it.
// A template loaded under two names has two entries with the same prototype; the second is a copy
// of the first, so either will do.
const Content::TemplateEntry* Content::FindTemplate(const GameObject& prototype) const {
  for (const auto& [ref, entry] : templates_)
    if (entry.prototype.Get() == &prototype) return &entry;
  return nullptr;
}

// A failed template is reported once, to the call that first loaded it; later calls get null and
// add nothing to `found`. A caller must therefore not take an unchanged list for success.
GameObject* Content::Template(const std::string& ref, Engine& engine, ProblemList& found) {
  // A template is entered in the cache only once loaded, so a cycle shows here.
  if (auto start = std::find(loading_.begin(), loading_.end(), ref); start != loading_.end()) {
    // Starts at the repeated file, not at the outermost one: with X, A and B loading and A asked
    // for again, the text reads "A -> B -> A".
    std::string cycle;
    for (auto it = start; it != loading_.end(); ++it) cycle += Escaped(*it) + " -> ";
    found.push_back({DisplayName(ref), "", "template cycle: " + cycle + Escaped(ref)});
    return nullptr;
  }
  if (auto it = templates_.find(ref); it != templates_.end())
    return it->second.failed ? nullptr : it->second.prototype.Get();
  // Not cached as failed: loaded from less deep, the same template may be fine.
  if (TooDeep(ref, found)) return nullptr;
  // If the first name has no entry yet because it is still loading, the file is loaded under this
  // name as well. A template that refers to itself through a link thus gets one level deeper, and
  // then meets the cycle test.
  if (const std::string* first = FirstName("templates", ref); first != nullptr) {
    if (auto it = templates_.find(*first); it != templates_.end()) {
      templates_[ref] = it->second;
      return it->second.failed ? nullptr : it->second.prototype.Get();
    }
  }
  Json doc;
  // Kept apart from `found`, which may already hold problems of other files: an empty `local` is
  // what tells that this template is good.
  ProblemList local;
  if (!ref.ends_with(".json")) {
    local.push_back({DisplayName(ref), "", "a template file ends in .json"});
  } else if (ReadJson(ref, doc, local)) {
    GameObject* root;
    FileLoader loader(*this, engine, ref, FileLoader::Mode::Template, local);
    {
      // The guard ends with the inner block, before the entry is made, so at any moment a template
      // is either loading or cached.
      const LoadingFile loading(loading_, ref);
      root = loader.BuildObject(doc, nullptr);
      loader.DecodeFields();
    }
    if (local.empty() && root != nullptr) {
      TemplateEntry& done = templates_[ref];
      done.prototype = root;
      done.ids = loader.TakeIds();
      done.listenerConstants = loader.TakeListenerConstants();
      return root;
    }
    // An object can have been built even though there were problems; it is not cached, so it is
    // handed back to the engine here.
    if (root != nullptr) engine.DiscardStaged(*root);
  }
  // Marks the reference so that the file is not read and reported again. A cycle or too deep a
  // chain returned earlier and leaves no such mark on `ref`.
  templates_[ref].failed = true;
  found.insert(found.end(), local.begin(), local.end());
  return nullptr;
}

// Unlike templates, data assets may refer to each other in a circle: a reference back to an asset
// that is still being decoded finds its entry and gets the asset, with its fields not yet all
// filled.
DataAsset* Content::Data(const std::string& ref, Engine& engine, ProblemList& found) {
  if (auto it = data_.find(ref); it != data_.end())
    return it->second.failed ? nullptr : it->second.asset.Get();
  if (TooDeep(ref, found)) return nullptr;
  if (const std::string* first = FirstName("data", ref); first != nullptr) {
    if (auto it = data_.find(*first); it != data_.end()) {
      data_[ref] = it->second;
      return it->second.failed ? nullptr : it->second.asset.Get();
    }
  }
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
      // Find may have returned a kind that is abstract or no data asset; clearing it keeps the
      // block below from creating one.
      kind = nullptr;
    }
    if (kind != nullptr) {
      asset = &engine.CreateAsset(*kind, StemOf(ref));
      // Entered before its fields are read, so assets may refer to each other.
      data_[ref].asset = asset;
      // Data does not look for cycles on this list itself. The entry counts towards the depth
      // limit, and lets Template name this file when a template cycle passes through it.
      const LoadingFile loading(loading_, ref);
      FileLoader loader(*this, engine, ref, FileLoader::Mode::DataAsset, local);
      loader.DecodeAsset(*asset, doc);
    }
  }
  if (!local.empty()) {
    // The entry keeps the asset, but the flag makes later lookups return null.
    data_[ref].failed = true;
    found.insert(found.end(), local.begin(), local.end());
    return nullptr;
  }
  return asset;
}

// A source must match `ref`, or have been cached for it before; the caller sees to that. The cache
// is shared with Data, and built-in words such as "cube" are entered in it like file names.
DataAsset* Content::SourcedAsset(const std::string& ref, Engine& engine, ProblemList& found) {
  if (auto it = data_.find(ref); it != data_.end())
    return it->second.failed ? nullptr : it->second.asset.Get();
  const AssetSource* source = FindAssetSource(ref);
  assert(source != nullptr);
  ProblemList local;
  DataAsset* asset = source->load(*this, engine, ref, local);
  DataEntry& entry = data_[ref];
  entry.asset = asset;
  // An asset that comes back together with problems counts as failed too, so the two ways a source
  // can report trouble end alike.
  entry.failed = asset == nullptr || !local.empty();
  found.insert(found.end(), local.begin(), local.end());
  return entry.failed ? nullptr : asset;
}

// Returns true only when nothing was added to `found`. `roots` has to come in empty: on failure
// after the objects were built, everything in it is discarded and the list cleared.
bool Content::StageSceneInto(const std::string& name, Engine& engine,
                             std::vector<GameObject*>& roots, ProblemList& found) {
  const std::string relative = "scenes/" + name + ".json";
  // Counted from here: every problem of the file, its shape included, stops the scene.
  const size_t before = found.size();
  // Added after the count was taken, so a faulty physics file stops a scene that has no problem of
  // its own: with 3 problems on entry and 1 of physics the size is 4, not 3.
  found.insert(found.end(), physicsProblems_.begin(), physicsProblems_.end());
  Json doc;
  if (!ReadJson(relative, doc, found)) return false;
  const std::string file = DisplayName(relative);
  FileLoader loader(*this, engine, relative, FileLoader::Mode::Scene, found);
  if (!doc.is_object()) {
    found.push_back({file, "", "expected an object {\"objects\": [...]}"});
    return false;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "objects") found.push_back({file, KeyPath(key), "unknown key " + Quoted(key)});
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) {
    found.push_back({file, "/objects", "expected a list of objects"});
    return false;
  }
  // An object that cannot be built is skipped and the loop goes on, so one run reports the
  // problems of the whole list.
  for (size_t i = 0; i < objects->size(); ++i) {
    PathSegment at(loader, "objects");
    PathSegment index(loader, i);
    if (GameObject* root = loader.BuildObject((*objects)[i], nullptr)) roots.push_back(root);
  }
  // Runs once, after the loop, when the objects of the whole file have been built, and before the
  // count is compared, so that problems in fields stop the scene too.
  loader.DecodeFields();
  if (found.size() == before) return true;
  for (GameObject* root : roots) engine.DiscardStaged(*root);
  roots.clear();
  return false;
}

// Only scenes of the build list can be staged here, even if the file exists; CheckAll also checks
// the unlisted ones. Problems go to the log one by one, followed by their number.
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

// Gives paths from the content root with "/" between the parts, such as "templates/sub/A.json",
// the form in which references name files. Trouble with one folder is reported and the walk goes
// on with the others.
std::vector<std::string> Content::FilesUnder(std::string_view folder, ProblemList& problems,
                                             std::string_view extension) const {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(root_ / folder, ec)) {
    // A missing folder holds nothing; a file in its place would hide what the author meant.
    if (fs::exists(root_ / folder, ec))
      problems.push_back({DisplayName(std::string(folder)), "", "expected a folder, found a file"});
    return out;
  }
  // Taken from the unresolved root without following links, so a file reached through a link is
  // listed by the link's path.
  auto relative = [this](const fs::path& p) {
    return p.lexically_relative(root_).generic_string();
  };
  // Each folder is walked once, by where it leads, and a link to a folder that holds it is a
  // loop, not followed. Links are followed once no plain folder is left, the first by name
  // first, and each folder's entries are taken by name: of two names for one folder or file
  // the first in that order is kept, and the choice does not hang on the order of a listing.
  std::set<fs::path> walked;
  std::set<fs::path> found;                       // where the files kept lead
  std::vector<fs::path> pending{root_ / folder};  // a stack: a deep tree cannot exhaust ours
  std::vector<fs::path> links;
  while (!pending.empty() || !links.empty()) {
    fs::path dir;
    if (!pending.empty()) {
      dir = std::move(pending.back());
      pending.pop_back();
    } else {
      const auto first = std::min_element(links.begin(), links.end());
      dir = std::move(*first);
      links.erase(first);
    }
    const fs::path real = ResolvedPath(dir);
    if (!PathWithin(real, realRoot_)) {
      problems.push_back(
          {DisplayName(relative(dir)), "",
           "the path leaves the content folder (it leads to " + Escaped(real.string()) + ")"});
      continue;
    }
    // Tested before `walked`, which would pass over a link to a folder already walked without a
    // word. For "data/sub/loop" leading to "data", the link's parent resolves to data/sub, which
    // lies within data, so it is a loop. A link to the content folder itself would otherwise list
    // everything in it as part of this folder.
    if (fs::is_symlink(dir, ec) && PathWithin(ResolvedPath(dir.parent_path()), real)) {
      problems.push_back(
          {DisplayName(relative(dir)), "",
           "the link leads to a folder that holds it (" +
               (real == realRoot_ ? std::string("the content folder")
                                  : Escaped(real.lexically_relative(realRoot_).generic_string())) +
               "), a loop: it is not followed"});
      continue;
    }
    if (!walked.insert(real).second) continue;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      entries.push_back(it->path());
    // The entries read before the error are still used.
    if (ec)
      problems.push_back(
          {DisplayName(relative(dir)), "", "cannot read the folder: " + ec.message()});
    std::sort(entries.begin(), entries.end());
    // Marks where this folder's subfolders begin, so that only they are reversed: with z waiting
    // and a and b found, the stack z, a, b becomes z, b, a, and a is walked next, then b, then z.
    const size_t folders = pending.size();
    for (const fs::path& entry : entries) {
      std::error_code typeError;
      // Asks about the entry itself and not what it leads to; otherwise a link to a folder would
      // pass for a plain folder and be walked before its turn. A link that leads nowhere is listed
      // if its extension fits, and the read then reports it.
      const fs::file_type type = fs::symlink_status(entry, typeError).type();
      if (type == fs::file_type::directory)
        pending.push_back(entry);
      else if (type == fs::file_type::symlink && fs::is_directory(entry, typeError))
        links.push_back(entry);
      else if (entry.extension() == extension && found.insert(ResolvedPath(entry)).second)
        out.push_back(relative(entry));
    }
    // Popped from the back: the first by name is walked first.
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(folders), pending.end());
  }
  // The walk leaves links for last, so its order is not yet the order of names.
  std::sort(out.begin(), out.end());
  return out;
}

// Scenes staged here are discarded again, but templates and assets stay in the caches. What a
// scene has already loaded is therefore not read again by the passes over the folders.
ProblemList Content::CheckAll(Engine& engine, size_t* scenesChecked) {
  const DecodedData decoding = decoding_;
  decoding_ = DecodedData::Dropped;
  ProblemList all = problems_;
  // Each scene staged below adds these too, and the last loop drops the repeats; added here, they
  // are reported even when there is no scene to check.
  all.insert(all.end(), physicsProblems_.begin(), physicsProblems_.end());
  // By where the file leads: a scene reached by two names is checked once, by the first.
  std::set<fs::path> checkedScenes;
  auto checkScene = [&](const std::string& name) {
    // Entered before staging, so the number handed back through `scenesChecked` includes scenes
    // that failed.
    if (!checkedScenes.insert(ResolvedPath(root_ / "scenes" / (name + ".json"))).second) return;
    std::vector<GameObject*> roots;
    ProblemList found;
    if (StageSceneInto(name, engine, roots, found))
      for (GameObject* root : roots) engine.DiscardStaged(*root);
    all.insert(all.end(), found.begin(), found.end());
  };
  // Listed scenes that cannot be reached are problems of build.json already.
  for (const std::string& scene : scenes_)
    if (Unreachable(root_ / "scenes" / (scene + ".json")).empty()) checkScene(scene);
  // A scene's name is its path under scenes/ ("sub/Inner" for scenes/sub/Inner.json).
  for (const std::string& f : FilesUnder("scenes", all)) checkScene(StemPath(f));
  for (const std::string& f : FilesUnder("templates", all)) Template(f, engine, all);
  for (const std::string& f : FilesUnder("data", all)) Data(f, engine, all);
  for (const std::string& f : FilesUnder("audio", all, ".wav")) engine.Audio().Clip(f, *this, all);
  for (const AssetSource& source : AssetSources())
    if (!source.folder.empty())
      for (const std::string& f : FilesUnder(source.folder, all, source.extension))
        SourcedAsset(f, engine, all);
  decoding_ = decoding;
  if (scenesChecked != nullptr) *scenesChecked = checkedScenes.size();
  // A template's problems are reported where it is first loaded; keep each once.
  ProblemList unique;
  // The NUL between the parts keeps different problems from giving the same key, as "ab" + "c" and
  // "a" + "bc" would. The first of equal problems stays, in the order they were found.
  std::unordered_set<std::string> seen;
  for (Problem& p : all)
    if (seen.insert(p.file + '\0' + p.path + '\0' + p.message).second)
      unique.push_back(std::move(p));
  return unique;
}

}  // namespace tarn
