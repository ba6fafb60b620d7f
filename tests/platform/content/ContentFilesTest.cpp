/*
 * Builds small content folders on disk, many of them broken on purpose, and compares the problems
 * reported with the ones expected. The first test sends each folder through two routes,
 * Content::CheckAll and a real scene load in RunStarts, and requires the same verdict and, for a
 * broken folder, the same problem text from both. The later tests use CheckAll alone and mostly
 * compare its whole list, so the order of problems and the absence of repeats are checked as well.
 * Folders are set up before a Content is made for them, and links, pipes and permissions are made
 * with real file system calls.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/PathWithin.h"
#include "platform/core/QuotedText.h"
#include "platform/services/LogCapture.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// The folder of one case, and a folder outside it for links to point into.
struct Folders {
  // Both are borrowed from the loop that runs the cases, so a make function must not keep them
  // after it returns.
  const TempContent& content;
  const TempContent& outside;

  void Write(const std::string& relative, std::string_view text) const {
    content.Write(relative, text);
  }
  fs::path operator/(const std::string& relative) const { return content.Root() / relative; }
};

constexpr const char* kGoodScene = R"({"objects": [{"name": "A"}]})";

// The template is the second object, which is why problems about the reference are expected at
// /objects/1/template. The text of ref goes in unescaped, so a caller can pass a JSON escape and
// must not pass a bare quote.
std::string SceneWithTemplate(const std::string& ref) {
  return R"({"objects": [{"name": "A"}, {"template": ")" + ref + R"("}]})";
}

// When starts is true, file and message stay empty and are not looked at; the check must then find
// no problem at all.
struct FileCase {
  const char* name;
  std::function<void(const Folders&)> make;  // build.json lists "S" unless it writes its own
  bool starts;                               // whether scene "S" starts (and --check is clean)
  std::string file;                          // relative; the problem expected when it does not
  std::string message;                       // a part of that problem's message
  bool needsUnprivileged = false;            // permissions do not stop a privileged user
};

// What a run does with the folder: the build list must be clean, then the scene staged.
bool RunStarts(const fs::path& root, std::vector<std::string>& reported) {
  // The caller passes an empty list: anything already in it would be taken for a build problem
  // below and stop the run before the scene is loaded.
  Engine engine;
  LogCapture log(engine.GetLog());
  auto content = std::make_unique<Content>(root);
  for (const Problem& p : content->Problems()) reported.push_back(p.ToString());
  if (!reported.empty()) return false;
  engine.SetContent(std::move(content));
  // Errors are collected even when the scene starts, but the caller compares them just for cases
  // that must fail. Their text has to equal Problem::ToString() for that comparison to hold.
  const bool started = engine.LoadSceneNow("S");
  for (const std::string& line : log.Errors()) reported.push_back(line);
  return started;
}

TEST(ContentFilesTest, ACheckAndARunGiveTheSameVerdictWithTheSameProblems) {
  // In each failing case the rest of the folder is kept valid where it can be, so that the
  // expected problem comes from the one thing the name describes.
  const FileCase cases[] = {
      {"a clean scene", [](const Folders& f) { f.Write("scenes/S.json", kGoodScene); }, true, "",
       ""},
      {"a link to a file inside the folder",
       [](const Folders& f) {
         f.Write("scenes/S.json", SceneWithTemplate("templates/T.json"));
         f.Write("templates/real/T.json", R"({"name": "T"})");
         // A relative target is resolved from the folder of the link, so this leads to
         // templates/real/T.json and not to real/T.json under the root.
         fs::create_symlink("real/T.json", f / "templates/T.json");
       },
       true, "", ""},
      {"an unknown top-level key of the scene",
       [](const Folders& f) { f.Write("scenes/S.json", R"({"objects": [], "extra": 1})"); }, false,
       "scenes/S.json", "unknown key \"extra\""},
      {"a link that leads out of the folder",
       [](const Folders& f) {
         f.Write("scenes/S.json", SceneWithTemplate("templates/T.json"));
         f.outside.Write("T.json", R"({"name": "T"})");
         // create_symlink does not make missing parent folders, so a case that writes nothing else
         // into the folder has to create it first.
         fs::create_directories(f / "templates");
         fs::create_symlink(f.outside.Root() / "T.json", f / "templates/T.json");
       },
       false, "templates/T.json", "the path leaves the content folder (it leads to "},
      {"a scene file that is a link out of the folder",
       [](const Folders& f) {
         f.outside.Write("S.json", kGoodScene);
         fs::create_directories(f / "scenes");
         fs::create_symlink(f.outside.Root() / "S.json", f / "scenes/S.json");
       },
       false, "scenes/S.json", "the path leaves the content folder"},
      {"an empty build list",
       [](const Folders& f) {
         // This replaces the list written before make is called. The scene itself is good, so the
         // empty list is what has to stop the run.
         f.Write("build.json", R"({"scenes": []})");
         f.Write("scenes/S.json", kGoodScene);
       },
       false, "build.json", "no scenes listed"},
      {"a duplicate key in the scene",
       [](const Folders& f) {
         f.Write("scenes/S.json", R"({"objects": [{"name": "A", "name": "B"}]})");
       },
       false, "scenes/S.json", "duplicate key \"name\""},
      {"a number beyond double range in a template",
       [](const Folders& f) {
         f.Write("scenes/S.json", SceneWithTemplate("templates/T.json"));
         // 1e400 is well-formed JSON, but the largest double is about 1.8e308, so the parser has
         // to refuse it rather than pass on an infinity.
         f.Write("templates/T.json", R"({"name": "T", "position": [0, 1e400, 0]})");
       },
       false, "templates/T.json", "invalid JSON: number overflow parsing '1e400' at line 1"},
      {"a number beyond double range in build.json",
       [](const Folders& f) {
         f.Write("build.json", R"({"scenes": ["S"], "x": -1e400})");
         f.Write("scenes/S.json", kGoodScene);
       },
       false, "build.json", "invalid JSON: number overflow"},
      {"a scenes folder that is a link inside the folder",
       [](const Folders& f) {
         f.Write("levels/S.json", kGoodScene);
         // The link lies in the root itself, so the plain name "levels" is resolved there.
         fs::create_directory_symlink("levels", f / "scenes");
       },
       true, "", ""},
      {"a scenes folder that is a link out of the folder",
       [](const Folders& f) {
         f.outside.Write("scenes/S.json", kGoodScene);
         fs::create_directory_symlink(f.outside.Root() / "scenes", f / "scenes");
       },
       false, "scenes/S.json", "the path leaves the content folder (it leads to "},
      {"a named pipe where a template should be",
       [](const Folders& f) {
         f.Write("scenes/S.json", SceneWithTemplate("templates/P.json"));
         fs::create_directories(f / "templates");
         // ASSERT_EQ returns from this lambda only, and it compiles because the lambda returns
         // void. An ordinary blocking open of a pipe with no writer would wait for one, so the
         // kind of file has to be found out without such an open.
         ASSERT_EQ(::mkfifo((f / "templates/P.json").c_str(), 0600), 0);
       },
       false, "templates/P.json", "expected a file, found a named pipe"},
      {"a build.json that is a folder",
       [](const Folders& f) {
         // The build list is already there as a file and has to go before a folder can take its
         // name.
         fs::remove(f / "build.json");
         fs::create_directories(f / "build.json");
         f.Write("scenes/S.json", kGoodScene);
       },
       false, "build.json", "expected a file, found a folder"},
      {"a scene file that is a folder",
       [](const Folders& f) { fs::create_directories(f / "scenes/S.json"); }, false, "build.json",
       "cannot read scenes/S.json: expected a file, found a folder"},
      {"a scenes folder that is a file", [](const Folders& f) { f.Write("scenes", ""); }, false,
       "build.json", "cannot read scenes/S.json: Not a directory"},
      {"a symbolic-link loop",
       [](const Folders& f) {
         f.Write("scenes/S.json", SceneWithTemplate("templates/L.json"));
         fs::create_directories(f / "templates");
         // L.json leads to M.json and M.json back to L.json, so the system gives up resolving
         // either name. Neither target has to exist when its link is made.
         fs::create_symlink("M.json", f / "templates/L.json");
         fs::create_symlink("L.json", f / "templates/M.json");
       },
       false, "templates/L.json", "cannot read: Too many levels of symbolic links"},
      {"a link to nothing",
       [](const Folders& f) {
         f.Write("scenes/S.json", SceneWithTemplate("templates/T.json"));
         fs::create_directories(f / "templates");
         // Gone.json is never created. The link exists, yet the problem expected is the one of a
         // missing file, reported under the name of the link.
         fs::create_symlink("Gone.json", f / "templates/T.json");
       },
       false, "templates/T.json", "file not found"},
      {"a template name too long for the system",
       [](const Folders& f) {
         f.Write("scenes/S.json",
                 SceneWithTemplate("templates/" + std::string(300, 'x') + ".json"));
         // Without this folder the lookup would stop at the missing "templates" and give another
         // error before it came to the long name.
         fs::create_directories(f / "templates");
       },
       false, "templates/" + std::string(300, 'x') + ".json", "cannot read: File name too long"},
      {"a scene name too long for the system",
       [](const Folders& f) {
         // S stays first in the list and is valid, so the second entry alone must keep the run
         // from starting.
         f.Write("build.json", R"({"scenes": ["S", ")" + std::string(300, 'y') + R"("]})");
         f.Write("scenes/S.json", kGoodScene);
       },
       false, "build.json",
       "cannot read scenes/" + std::string(300, 'y') + ".json: File name too long"},
      {"a file too large to be content",
       [](const Folders& f) {
         f.Write("scenes/S.json", SceneWithTemplate("templates/T.json"));
         f.Write("templates/T.json", "");
         // One byte above the limit is the smallest size that must be refused. resize_file needs
         // an existing file, hence the empty one written first.
         fs::resize_file(f / "templates/T.json", Content::kMaxFileBytes + 1);  // sparse
       },
       false, "templates/T.json", "the file is larger than 256 MiB"},
      {"an unreadable template",
       [](const Folders& f) {
         f.Write("scenes/S.json", SceneWithTemplate("templates/T.json"));
         f.Write("templates/T.json", R"({"name": "T"})");
         // The mode is taken away after writing, as the file could not be opened for writing
         // afterwards.
         fs::permissions(f / "templates/T.json", fs::perms::none);
       },
       false, "templates/T.json", "cannot read: Permission denied", true},
      {"an unreadable folder",
       [](const Folders& f) {
         f.Write("scenes/S.json", SceneWithTemplate("templates/sub/T.json"));
         f.Write("templates/sub/T.json", R"({"name": "T"})");
         // The file keeps its own mode; without search permission on the folder, its name cannot
         // be looked up.
         fs::permissions(f / "templates/sub", fs::perms::none);
       },
       false, "templates/sub/T.json", "cannot read: Permission denied", true},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A process with user id 0 passes permission checks, so these two cases would find readable
    // files and start.
    if (c.needsUnprivileged && ::geteuid() == 0) continue;
    TempContent folder;
    TempContent outside;
    // The default list comes before make, so a case can overwrite or remove it.
    folder.WriteBuild({"S"});
    c.make({folder, outside});

    Engine scratch;
    // The check gets an engine of its own and RunStarts makes another, so nothing the check leaves
    // in its engine can help or hinder the run.
    const ProblemList checked = Content(folder.Root()).CheckAll(scratch);
    std::vector<std::string> reported;
    const bool started = RunStarts(folder.Root(), reported);

    EXPECT_EQ(started, c.starts);
    // Compared with the result of the run and not with c.starts, so a disagreement between the two
    // routes shows even where both differ from the table.
    EXPECT_EQ(checked.empty(), started);
    if (!c.starts) {
      // The same problem, word for word, from both.
      const std::string prefix = (folder.Root() / c.file).string() + ": ";
      // The prefix ties the message to the right file: for "build.json" the line must begin with
      // the root, "/build.json: ". The message may then stand anywhere in the line.
      auto matches = [&](const std::string& line) {
        return line.starts_with(prefix) && line.find(c.message) != std::string::npos;
      };
      // Other problems may be reported as well, such as the one of the scene whose template
      // failed. If several lines match, the last is kept.
      std::string found;
      for (const Problem& p : checked)
        if (matches(p.ToString())) found = p.ToString();
      EXPECT_FALSE(found.empty()) << "--check did not report " << prefix << "..." << c.message;
      // The whole line is looked for here, so the run must agree with the check on the parts that
      // c.message leaves out, too.
      EXPECT_NE(std::find(reported.begin(), reported.end(), found), reported.end())
          << "the run did not report: " << found;
    }
    // The case's folder is removed as a whole, unreadable parts included.
    std::error_code ec;
    // Most cases have no such folder; the error_code overload lets the call fail quietly there
    // instead of throwing. An unreadable file needs no such step, because removing it depends on
    // the permissions of its folder.
    fs::permissions(folder.Root() / "templates/sub", fs::perms::owner_all, ec);
  }
}

TEST(ContentFilesTest, CheckAllReportsEveryFileItCannotReadAndGoesOn) {
  TempContent folder;
  folder.WriteBuild({"S"});
  folder.Write("scenes/S.json", kGoodScene);
  // No scene refers to this template or to the data file below, so they are found by walking the
  // folders and not by following references.
  folder.Write("templates/Big.json", R"({"name": "T", "scale": [1e999, 1, 1]})");
  folder.Write("data/Big.json", R"({"type": "X", "n": 1e400})");
  // The link names itself, the shortest possible loop.
  fs::create_symlink("Loop.json", folder.Root() / "templates/Loop.json");
  ASSERT_EQ(::mkfifo((folder.Root() / "data/Pipe.json").c_str(), 0600), 0);
  // A plain file takes the place of the audio folder, which must give a problem rather than count
  // as an empty folder.
  folder.Write("audio", "");
  Engine scratch;
  std::vector<std::string> lines;
  // Paths are made relative to the root because the temporary folder differs from run to run.
  for (const Problem& p : Content(folder.Root()).CheckAll(scratch))
    lines.push_back(fs::path(p.file).lexically_relative(folder.Root()).string() + ": " + p.message);
  // Columns count from 1 and point at the first character of the number: in the template the 1 of
  // 1e999 is character 25, in the data file the 1 of 1e400 is character 20.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "templates/Big.json: invalid JSON: number overflow parsing '1e999' at line "
                       "1, column 25",
                       "templates/Loop.json: cannot read: Too many levels of symbolic links",
                       "data/Big.json: invalid JSON: number overflow parsing '1e400' at line 1, "
                       "column 20",
                       "data/Pipe.json: expected a file, found a named pipe",
                       "audio: expected a folder, found a file"}));
}

// A name may hold any byte; each problem still prints as one line, its file escaped.
TEST(ContentFilesTest, AProblemOfAFileWithControlBytesInItsNameIsOneLine) {
  TempContent folder;
  folder.WriteBuild({"S"});
  // The C++ literal holds a backslash and an n, which the JSON parser turns into a real newline.
  // The name looked up therefore has a line break in it, and the problem has to print it as \n
  // again.
  folder.Write("scenes/S.json", SceneWithTemplate("templates/a\\nb.json"));
  folder.Write("templates/\xff\x01.json", "{");
  Engine scratch;
  std::vector<std::string> lines;
  // ToString() prints the file escaped, so the length to strip is that of the escaped root; the
  // raw length would be wrong if escaping changed the root.
  for (const Problem& p : Content(folder.Root()).CheckAll(scratch))
    lines.push_back(p.ToString().substr(Escaped(folder.Root().string()).size()));
  // The missing template is reported twice, at its own file and at the reference in the scene. The
  // unreferenced file comes last, found by the walk of templates/.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "/templates/a\\nb.json: file not found",
                       "/scenes/S.json: /objects/1/template: template \"templates/a\\nb.json\" "
                       "could not be loaded",
                       "/templates/\\xff\\u0001.json: invalid JSON: parse error at line 1, column "
                       "2: syntax error while parsing object key - unexpected end of input; "
                       "expected string literal"}));
}

// --check follows links to folders that stay inside the content folder, walks each folder
// and checks each file once however many names lead to it (the first by name, plain folders
// before links), and reports a link that leads out or back to a folder that holds it
// without following it.
TEST(ContentFilesTest, CheckAllFollowsLinkedFoldersThatStayInside) {
  TempContent folder;
  TempContent outside;
  // The unknown component type gives each file that holds this text one problem of its own, so the
  // expected list shows which files were checked and under which name.
  const std::string broken = R"({"objects": [{"name": "A", "components": [{"type": "No"}]}]})";
  folder.WriteBuild({"S"});
  folder.Write("scenes/S.json", kGoodScene);
  folder.Write("scenes/sub/B.json", broken);
  folder.Write("shared/L.json", broken);
  folder.Write("tshared/T.json", R"({"name": "T", "bogus": 1})");
  outside.Write("O.json", broken);
  const fs::path root = folder.Root();
  fs::create_directory_symlink("../shared", root / "scenes/linked");
  // alias sorts before sub, but sub is the plain folder, so B.json is expected under scenes/sub
  // and not a second time under scenes/alias.
  fs::create_directory_symlink("sub", root / "scenes/alias");
  // Resolved from scenes/sub, ".." is scenes, a folder that the walk is already inside.
  fs::create_directory_symlink("..", root / "scenes/sub/up");
  fs::create_directory_symlink(outside.Root(), root / "scenes/out");
  fs::create_directories(root / "templates");
  fs::create_directory_symlink("../tshared", root / "templates/t");
  // T.json can now be reached as templates/t/T.json and as templates/U.json. One problem is
  // expected for it, under U.json, the name that lies in templates itself.
  fs::create_symlink("../tshared/T.json", root / "templates/U.json");
  fs::create_directory_symlink("..", root / "templates/up");
  // A link to its own folder is the smallest loop and is expected to be reported like the longer
  // ones.
  fs::create_directory_symlink(".", root / "scenes/me");
  Engine scratch;
  std::vector<std::string> lines;
  for (const Problem& p : Content(root).CheckAll(scratch))
    lines.push_back(fs::path(p.file).lexically_relative(root).string() + ": " + p.path + ": " +
                    p.message);
  // Within scenes, and again within templates, the problems of links come before those of files. A
  // link problem concerns no place inside a JSON file, so its path is empty and two colons follow
  // each other.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "scenes/me: : the link leads to a folder that holds it (scenes), a loop: "
                       "it is not followed",
                       "scenes/out: : the path leaves the content folder (it leads to " +
                           ResolvedPath(outside.Root()).string() + ")",
                       "scenes/sub/up: : the link leads to a folder that holds it (scenes), a "
                       "loop: it is not followed",
                       "scenes/linked/L.json: /objects/0/components/0/type: unknown kind \"No\"",
                       "scenes/sub/B.json: /objects/0/components/0/type: unknown kind \"No\"",
                       "templates/up: : the link leads to a folder that holds it (the content "
                       "folder), a loop: it is not followed",
                       "templates/U.json: /bogus: unknown object key \"bogus\""}));
}

// Two names of one file are one file: a scene listed under both is listed twice, and a
// broken template named both ways has its own problems reported once.
TEST(ContentFilesTest, TwoNamesOfOneFileAreCheckedOnce) {
  TempContent folder;
  folder.WriteBuild({"S", "T"});
  // The two references differ as text but end at the same file, shared/X.json, one through a
  // linked folder and one through a linked file.
  folder.Write("scenes/S.json", R"({"objects": [{"template": "templates/lib/X.json"},
                                                 {"template": "templates/X2.json"}]})");
  folder.Write("shared/X.json", R"({"name": "X", "bogus": 1})");
  const fs::path root = folder.Root();
  fs::create_symlink("S.json", root / "scenes/T.json");
  fs::create_directories(root / "templates");
  fs::create_directory_symlink("../shared", root / "templates/lib");
  // This adds a second step: X2.json leads to lib/X.json, and lib in turn is a link to shared.
  fs::create_symlink("lib/X.json", root / "templates/X2.json");
  Engine scratch;
  std::vector<std::string> lines;
  size_t scenes = 0;
  // CheckAll reports the number of scenes through the pointer; the calls without it leave the
  // number out.
  for (const Problem& p : Content(root).CheckAll(scratch, &scenes))
    lines.push_back(fs::path(p.file).lexically_relative(root).string() + ": " + p.path + ": " +
                    p.message);
  // The unknown key is reported once, under the name used by the first reference. Each reference
  // still gets its own problem, because both objects lack their template.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "build.json: /scenes/1: scene \"T\" is the file of scene \"S\", listed already",
                "templates/lib/X.json: /bogus: unknown object key \"bogus\"",
                "scenes/S.json: /objects/0/template: template \"templates/lib/X.json\" could not "
                "be loaded",
                "scenes/S.json: /objects/1/template: template \"templates/X2.json\" could not be "
                "loaded"}));
  // Two entries are listed but they are one file, so one scene is counted, and it counts although
  // it has problems.
  EXPECT_EQ(scenes, 1u);
}

// A scene in a folder of scenes/ is named by its path there, listed or not: a valid one
// checks clean and loads, a broken one is reported at its own file.
TEST(ContentFilesTest, ScenesInFoldersAreNamedByTheirPath) {
  TempContent folder;
  // The listed name "sub/Inner" stands for scenes/sub/Inner.json: the path below scenes/ without
  // the extension.
  folder.WriteBuild({"S", "sub/Inner"});
  folder.Write("scenes/S.json", kGoodScene);
  folder.Write("scenes/sub/Inner.json", kGoodScene);
  Engine scratch;
  EXPECT_TRUE(Content(folder.Root()).CheckAll(scratch).empty());
  // This scene is not listed and shares its last name, S, with a listed one, so a check that went
  // by the last name alone would mix them up.
  folder.Write("scenes/old/S.json",
               R"({"objects": [{"name": "A", "components": [{"type": "No"}]}]})");
  std::vector<std::string> lines;
  for (const Problem& p : Content(folder.Root()).CheckAll(scratch))
    lines.push_back(fs::path(p.file).lexically_relative(folder.Root()).string() + ": " + p.message);
  // The single line shows that the broken file is reported under its full path and that the valid
  // scenes/S.json stays clean beside it.
  EXPECT_EQ(lines, (std::vector<std::string>{"scenes/old/S.json: unknown kind \"No\""}));
}

}  // namespace
}  // namespace tarn::test
