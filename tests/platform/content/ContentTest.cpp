/*
 * Writes small trees of JSON content to disk, lets the engine read them, and compares the result
 * with what each file should build or which problems it should log. Helpers near the top assemble
 * the JSON text, the fixture writes the files and turns log lines into comparable strings, and two
 * small kinds add field types for the loader to fill. The tests share one order: write the files,
 * call UseContent, then load a scene or read the collected problems. Messages and paths are
 * matched as text, so a change of wording in the loader has to be repeated here.
 */
#include "platform/content/Content.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/content/FileLoader.h"
#include "platform/core/DataAsset.h"
#include "platform/core/KindBuilder.h"
#include "platform/ui/Text.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {

// The values leave a gap at 1, and a case below relies on it: "mode": 1 lies between two members
// and must still be refused with "1 is not a member of ContentMode".
enum class ContentMode { Walk = 0, Swim = 2 };
// Content spells a member by the text given here, so "Swim" in a scene file becomes
// ContentMode::Swim, while "Fly" has no entry and is reported as an unknown member.
TARN_ENUM(ContentMode, {"Walk", ContentMode::Walk}, {"Swim", ContentMode::Swim});

// A data asset for the loader tests; it may chain to another.
class ContentData final : public DataAsset {
  TARN_KIND(ContentData, DataAsset)

 public:
  // Must stay an int: the broken asset cases feed it "many" and expect the message "expected an
  // int".
  int amount = 0;
  // Named in JSON by a file path. Two assets may name each other, as data/Stats.json and
  // data/More.json do below, but a "#id" reference is refused because an asset cannot refer to
  // scene objects.
  Handle<ContentData> next;
  // A template path here yields the template's prototype, which is not an object placed in the
  // scene; Instantiate can copy it later.
  Handle<GameObject> prefab;
};

TARN_DEFINE_KIND(ContentData) {
  // The strings are the JSON keys and also the last part of the paths in problems, such as
  // "/amount" or "/next"; renaming one breaks both the content written below and the expected
  // paths.
  kind.Field("amount", &ContentData::amount)
      .Field("next", &ContentData::next)
      .Field("prefab", &ContentData::prefab);
}

// Fields of the kinds not covered by ProbeComponent.
class ContentFields final : public Component {
  TARN_KIND(ContentFields, Component)

 public:
  // Starts as Walk, so reading Swim later proves that the value came from the file.
  ContentMode mode = ContentMode::Walk;
  // Takes an asset path. Pointing it at "#good" gives the wrong-kind problem, since that id
  // belongs to a GameObject.
  Handle<ContentData> data;
  // A reference to an object is enough to fill this: "#squad/lead/head" names the object Head, and
  // the handle ends up on its Text component. An object without one is a problem.
  Handle<Text> label;
  // List elements are checked one by one, and a problem carries the element's index: in ["#good",
  // "#nobody"] the second one is reported at /targets/1.
  std::vector<Handle<GameObject>> targets;
};

TARN_DEFINE_KIND(ContentFields) {
  // A key that is not registered in this way is reported as an unknown field of its kind, as
  // "sped" is for ProbeComponent.
  kind.Field("mode", &ContentFields::mode)
      .Field("data", &ContentFields::data)
      .Field("label", &ContentFields::label)
      .Field("targets", &ContentFields::targets);
}

namespace {

using Calls_ = std::vector<std::string>;

// A scene "S" made of `objects` (a JSON list body) and one good object that would
// awake if the scene started.
std::string SceneWith(const std::string& objects) {
  // The good object goes last, so the caller's objects keep their indices from 0 and paths such as
  // /objects/0 can be written by hand. `objects` must hold at least one object, because the comma
  // after it is fixed and an empty string would leave "[, {", which is not JSON. With one object
  // passed in, "good" is /objects/1, which is where the duplicate id case expects its problem.
  return R"({"objects": [)" + objects +
         R"(, {"id": "good", "name": "Good", "components": [{"type": "ProbeComponent"}]}]})";
}

// Zero `times` gives an empty string.
std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// An object nested `levels` deep through "children", its innermost one `innermost`.
std::string NestedObjects(int levels, const std::string& innermost) {
  // The result holds levels + 1 objects, since `innermost` comes on top of the wrappers: 100
  // levels give a chain of 101. Each object adds two levels of JSON, its own braces and its
  // "children" list. In a scene the root is level 1, the "objects" list level 2 and the first
  // object level 3, so object number k sits at level 2k + 1, and the 128th is the first past 256.
  return Repeat(R"({"name": "N", "children": [)", levels) + innermost + Repeat("]}", levels);
}

// Files "templates/T0.json" ... each the instance of the next, the last a plain object.
std::map<std::string, std::string> TemplateChain(int length) {
  // A length of 64 makes T0 to T63. With 70, T64 is the 65th file of the chain, and it is the one
  // that carries the depth problem.
  std::map<std::string, std::string> files;
  // Each file but the last consists of a bare "template" key, so its root object is itself an
  // instance and loading T0 pulls in the whole chain. The last one has to be a plain object, or
  // the chain would end at a file that does not exist.
  for (int i = 0; i < length; ++i)
    files["templates/T" + std::to_string(i) + ".json"] =
        i + 1 < length ? R"({"template": "templates/T)" + std::to_string(i + 1) + R"(.json"})"
                       : R"({"name": "End"})";
  return files;
}

// Files "data/D0.json" ... each naming the next in its field "next".
std::map<std::string, std::string> DataChain(int length) {
  // Counts like TemplateChain, so the two limits can be tried with the same lengths.
  std::map<std::string, std::string> files;
  // The last file leaves "next" out altogether, which keeps the chain valid: its handle simply has
  // nothing to load.
  for (int i = 0; i < length; ++i)
    files["data/D" + std::to_string(i) + ".json"] =
        R"({"type": "ContentData", "amount": 1)" +
        (i + 1 < length ? R"(, "next": "data/D)" + std::to_string(i + 1) + R"(.json")"
                        : std::string()) +
        "}";
  return files;
}

// `files` is taken by value and serves as the result. The other maps are inserted from left to
// right, and since map::insert does not replace an entry, the earliest map wins when two hold the
// same file name.
template <class... Maps>
std::map<std::string, std::string> Merged(std::map<std::string, std::string> files,
                                          const Maps&... more) {
  (files.insert(more.begin(), more.end()), ...);
  return files;
}

// One problem that must appear in the log. The file and the path have to match exactly, the
// message in part.
struct Expected {
  std::string file;  // relative to the content folder
  // Where in the file the problem lies, written as keys and indices, such as /objects/0/id. Empty
  // when it concerns the file as a whole, as with "file not found" or JSON that does not parse.
  std::string path;
  std::string message;  // a part of the message
};

// One content tree and the problems that staging its scene must log. The list sets a minimum: each
// entry has to be found, in any order, and further lines do not fail the case.
struct BrokenCase {
  // Shown by SCOPED_TRACE next to a failure, which is how a failing row of the table is told from
  // the others.
  const char* name;
  std::map<std::string, std::string> files;  // "scenes/S.json" is the scene
  std::vector<Expected> problems;
};

// Adds to SceneFixture the steps that tests of broken content share. Neither WriteAll nor Logged
// loads anything, while StagingProblems does the loading itself.
class ContentTest : public SceneFixture {
 protected:
  // Lists "S" as the build's scene and puts the files on disk. The engine is not told about them
  // here; the caller follows up with UseContent.
  void WriteAll(const std::map<std::string, std::string>& files) {
    content.WriteBuild({"S"});
    for (const auto& [file, text] : files) content.Write(file, text);
  }
  // The logged line of a problem: "FILE: PATH: message".
  bool Logged(const Expected& e) {
    // The log prints a file under its display name, so the name relative to the content folder is
    // translated before the two are compared.
    const std::string file = engine.GetContent()->DisplayName(e.file);
    // An empty path drops out together with its separator, so the prefix becomes "FILE: " and not
    // "FILE: : ". The ": " after a path also closes it: looking for /objects/0 does not match a
    // line about /objects/0/template.
    const std::string prefix = e.path.empty() ? file + ": " : file + ": " + e.path + ": ";
    // The search for the message starts behind the prefix, so words that occur in the file name or
    // the path cannot pass for the message.
    for (const auto& line : log.Errors())
      if (line.starts_with(prefix) && line.find(e.message, prefix.size()) != std::string::npos)
        return true;
    return false;
  }
  // The problems logged while staging scene "S", as "FILE: PATH: message" with FILE relative
  // to the content folder, the closing count left out.
  Calls_ StagingProblems() {
    // Loads the scene as part of the call and reads the log without clearing it first. Call it
    // once, after UseContent and with no earlier load in the same test, or lines from before end
    // up in the result.
    EXPECT_FALSE(engine.LoadSceneNow("S"));
    Calls_ lines;
    // Lines are kept if they begin with the content folder, and the folder is cut off:
    // ROOT/scenes/S.json: /o: ... becomes scenes/S.json: /o: .... The order of logging is
    // preserved, so callers can compare whole lists.
    const std::string root = content.Root().string() + "/";
    for (const std::string& line : log.Errors())
      if (line.starts_with(root)) lines.push_back(line.substr(root.size()));
    return lines;
  }
};

// The first component of the first object, where many of the cases below put their mistake. Being
// a std::string, it can be extended with + "/type" and the like.
const std::string kComp = "/objects/0/components/0";

// A template whose listener pulls a trigger of its animator's controller, data/Graph.json.
const std::string kTriggeredHero = R"({"id": "self", "name": "Hero", "components": [
    {"type": "Animator", "controller": "data/Graph.json"},
    {"type": "ProbeComponent",
     "onPing": [{"target": "#self:Animator", "call": "SetTrigger", "arg": "punch"}]}]})";

// Two controllers made with different triggers are alike in everything else, so a listener that
// pulls "punch" fits one and fails on the other for that one reason.
std::string GraphWith(const std::string& trigger) {
  return R"({"type": "AnimatorController", "parameters": [{"name": ")" + trigger +
         R"(", "type": "Trigger"}], "states": [{"name": "Idle"}]})";
}

TEST_F(ContentTest, EveryProblemIsReportedWithFileAndPathAndTheSceneIsNotStarted) {
  // Several rows sit one step past a limit. Fifty wrappers around an instance of Deep.json, itself
  // 51 objects deep, make 50 + 51 = 101 object levels, and the problem lands on the "template" key
  // of the instance. In the 1e400 row, column 35 is where the number begins, so respacing that
  // JSON changes the expected text. In the row on constant arguments, "twin" gets its controller
  // from an override alone, so its trigger name can be judged once the override has been applied.
  const BrokenCase cases[] = {
      {"json that does not parse",
       {{"scenes/S.json", "{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}"}},
       {{"scenes/S.json", "", "invalid JSON"}, {"scenes/S.json", "", "line 3, column"}}},
      {"unknown kind",
       {{"scenes/S.json", SceneWith(R"({"name": "A", "components": [{"type": "NoSuchKind"}]})")}},
       {{"scenes/S.json", kComp + "/type", "unknown kind \"NoSuchKind\""}}},
      {"a name echoed with its control bytes escaped, so the message stays one line",
       {{"scenes/S.json",
         SceneWith(R"({"name": "A", "components": [{"type": "No\u0000\nKind"}]})")}},
       {{"scenes/S.json", kComp + "/type", "unknown kind \"No\\u0000\\nKind\""}}},
      {"several problems in one file, all reported",
       {{"scenes/S.json", SceneWith(R"({"name": "A", "components": [
            {"type": "ProbeComponent", "sped": 1, "speed": "fast", "value": 1.5},
            {"type": "ContentFields", "mode": "Fly"}]},
          {"name": "B", "bogus": true, "components": [{"type": "ContentFields", "mode": 1}]})")}},
       {{"scenes/S.json", kComp + "/sped", "unknown field \"sped\" of ProbeComponent"},
        {"scenes/S.json", kComp + "/speed", "expected a number, got a string (\"fast\")"},
        {"scenes/S.json", kComp + "/value", "expected a whole number"},
        {"scenes/S.json", "/objects/0/components/1/mode", "unknown member \"Fly\" of ContentMode"},
        {"scenes/S.json", "/objects/1/bogus", "unknown object key"},
        {"scenes/S.json", "/objects/1/components/0/mode", "1 is not a member of ContentMode"}}},
      {"an operation the target lacks",
       {{"scenes/S.json", SceneWith(R"({"name": "A", "components": [{"type": "ProbeComponent",
            "onPing": [{"target": "#good:ProbeComponent", "call": "Jump"}]}]})")}},
       {{"scenes/S.json", kComp + "/onPing/0/call", "ProbeComponent has no operation \"Jump\""}}},
      {"an operation whose argument does not fit the event",
       {{"scenes/S.json", SceneWith(R"({"name": "A", "components": [{"type": "ProbeComponent",
            "onValue": [{"target": "#good:ProbeComponent", "call": "TakeText"}],
            "onPing": [{"target": "#good:ProbeComponent", "call": "Take"},
                       {"target": "#good", "call": "SetActive", "arg": "yes"}]}]})")}},
       {{"scenes/S.json", kComp + "/onValue/0/call", "takes a string, but the event passes an int"},
        {"scenes/S.json", kComp + "/onPing/0/call", "give the listener an \"arg\""},
        {"scenes/S.json", kComp + "/onPing/1/arg", "expected a bool"}}},
      {"overrides of components an instance does not have",
       {{"scenes/S.json", SceneWith(R"({"template": "templates/Hat.json",
            "overrides": {"": {}, "#hat:": {}, "Text": {}}})")},
        {"templates/Hat.json",
         R"({"id": "hat", "name": "Hat", "components": [{"type": "ProbeComponent"}]})"}},
       {{"scenes/S.json", "/objects/0/overrides/",
         "the instance's root object \"Hat\" of template \"templates/Hat.json\" has no \"\" "
         "component to override"},
        {"scenes/S.json", "/objects/0/overrides/#hat:",
         "the object \"Hat\" (id \"hat\") of template \"templates/Hat.json\" has no \"\" "
         "component"},
        {"scenes/S.json", "/objects/0/overrides/Text",
         "the instance's root object \"Hat\" of template \"templates/Hat.json\" has no "
         "\"Text\" component to override"}}},
      {"references to a missing id and a missing file",
       {{"scenes/S.json", SceneWith(R"({"name": "A", "components": [
            {"type": "ProbeComponent", "ref": "#ghost", "peer": "#good/inner"},
            {"type": "ContentFields", "data": "data/Missing.json", "targets": ["#good", "#nobody"]}]},
          {"template": "templates/Missing.json"})")}},
       {{"scenes/S.json", kComp + "/ref", "no object or component with id \"ghost\""},
        {"scenes/S.json", kComp + "/peer",
         "\"#good/inner\": \"good\" is not a template instance, so it has no id \"inner\""},
        {"scenes/S.json", "/objects/0/components/1/data", "could not be loaded"},
        {"data/Missing.json", "", "file not found"},
        {"scenes/S.json", "/objects/0/components/1/targets/1", "id \"nobody\""},
        {"templates/Missing.json", "", "file not found"},
        {"scenes/S.json", "/objects/1/template", "could not be loaded"}}},
      {"references into instances that name a missing part",
       {{"scenes/S.json", SceneWith(R"({"name": "A", "components": [{"type": "ProbeComponent",
            "onPing": [{"target": "#i1/nope", "call": "Ping"},
                       {"target": "#i9/head", "call": "Ping"},
                       {"target": "#outer/inner/lab:Text", "call": "SetText", "arg": "x"},
                       {"target": "#outer/lost/lab:Text", "call": "SetText", "arg": "x"}]}]},
          {"id": "i1", "template": "templates/Hat.json"},
          {"id": "outer", "template": "templates/Outer.json"})")},
        {"templates/Hat.json",
         R"({"id": "hat", "name": "Hat", "components": [{"type": "ProbeComponent"}]})"},
        {"templates/Outer.json",
         R"({"name": "Outer", "children": [{"id": "inner", "template": "templates/Inner.json"}]})"},
        {"templates/Inner.json",
         R"({"name": "Inner", "children": [{"id": "label", "name": "L"}]})"}},
       {{"scenes/S.json", kComp + "/onPing/0/target",
         "\"#i1/nope\": the instance \"i1\" of \"templates/Hat.json\" has no id \"nope\" inside "
         "it"},
        {"scenes/S.json", kComp + "/onPing/1/target",
         "\"#i9/head\": no object or component with id \"i9\" in this file"},
        {"scenes/S.json", kComp + "/onPing/2/target",
         "\"#outer/inner/lab:Text\": the instance \"outer/inner\" has no id \"lab\" inside it"},
        {"scenes/S.json", kComp + "/onPing/3/target",
         "\"#outer/lost/lab:Text\": the instance \"outer\" of \"templates/Outer.json\" has no id "
         "\"lost\" inside it"}}},
      {"a reference of the wrong kind",
       {{"scenes/S.json", SceneWith(R"({"id": "plain", "name": "A", "components": [
            {"type": "ContentFields", "label": "#plain", "data": "#good"}]})")}},
       {{"scenes/S.json", kComp + "/label", "has no Text component"},
        {"scenes/S.json", kComp + "/data", "is a GameObject, but a ContentData is needed"}}},
      {"a duplicate id",
       {{"scenes/S.json", SceneWith(R"({"id": "good", "name": "A"})")}},
       {{"scenes/S.json", "/objects/1/id", "duplicate id \"good\""}}},
      {"a template cycle",
       {{"scenes/S.json", SceneWith(R"({"template": "templates/A.json"})")},
        {"templates/A.json", R"({"name": "A", "children": [{"template": "templates/B.json"}]})"},
        {"templates/B.json", R"({"name": "B", "children": [{"template": "templates/A.json"}]})"}},
       {{"templates/A.json", "", "template cycle"},
        {"scenes/S.json", "/objects/0/template", "could not be loaded"}}},
      {"a path with a \".\" part",
       {{"scenes/S.json", SceneWith(R"({"template": "templates/./T.json"})")},
        {"templates/T.json", R"({"name": "T"})"}},
       {{"templates/./T.json", "", "a path in the content folder is written without \".\" parts"},
        {"scenes/S.json", "/objects/0/template", "could not be loaded"}}},
      {"a path with an empty part",
       {{"scenes/S.json", SceneWith(R"({"template": "templates//T.json"},
            {"name": "A", "components": [{"type": "ContentFields", "data": "data//D.json"}]})")},
        {"templates/T.json", R"({"name": "T"})"},
        {"data/D.json", R"({"type": "ContentData"})"}},
       {{"templates//T.json", "", "a path in the content folder is written without empty parts"},
        {"data//D.json", "", "a path in the content folder is written without empty parts"},
        {"scenes/S.json", "/objects/0/template", "could not be loaded"},
        {"scenes/S.json", "/objects/1/components/0/data", "could not be loaded"}}},
      {"a path that leaves the content folder",
       {{"scenes/S.json", SceneWith(R"({"template": "templates/../secret.json"},
            {"name": "A", "components": [{"type": "ContentFields", "data": "data/../../x.json"}]})")},
        {"secret.json", R"({"name": "Secret"})"}},
       {{"templates/../secret.json", "", "leaves the content folder"},
        {"data/../../x.json", "", "leaves the content folder"},
        {"scenes/S.json", "/objects/1/components/0/data", "could not be loaded"}}},
      {"a broken data asset",
       {{"scenes/S.json",
         SceneWith(
             R"({"name": "A", "components": [{"type": "ContentFields", "data": "data/D.json"}]})")},
        {"data/D.json", R"({"type": "ContentData", "amount": "many", "next": "#good"})"}},
       {{"data/D.json", "/amount", "expected an int"},
        {"data/D.json", "/next", "cannot refer to scene objects"},
        {"scenes/S.json", kComp + "/data", "could not be loaded"}}},
      {"a duplicate key",
       {{"scenes/S.json", SceneWith(R"({"name": "A", "components": [
            {"type": "ProbeComponent", "speed": 1, "speed": 2}]})")}},
       {{"scenes/S.json", kComp + "/speed", "duplicate key \"speed\" at line 2"}}},
      {"a number beyond double range in a data asset",
       {{"scenes/S.json",
         SceneWith(
             R"({"name": "A", "components": [{"type": "ContentFields", "data": "data/D.json"}]})")},
        {"data/D.json", R"({"type": "ContentData", "amount": 1e400})"}},
       {{"data/D.json", "", "invalid JSON: number overflow parsing '1e400' at line 1, column 35"},
        {"scenes/S.json", kComp + "/data", "could not be loaded"}}},
      {"a scene nested 15,000 levels deep",
       {{"scenes/S.json", R"({"objects": [)" + NestedObjects(15000, R"({"name": "Leaf"})") + "]}"}},
       // The 128th object sits at level 257.
       {{"scenes/S.json", "/objects/0" + Repeat("/children/0", 127),
         "lists and objects nest more than 256 levels deep"}}},
      {"a chain of 101 objects",
       {{"scenes/S.json", SceneWith(NestedObjects(100, R"({"name": "Leaf"})"))}},
       {{"scenes/S.json", "/objects/0" + Repeat("/children/0", 100),
         "objects nest more than 100 levels deep"}}},
      {"objects nested deeper than 100 levels through a template",
       {{"scenes/S.json", SceneWith(NestedObjects(50, R"({"template": "templates/Deep.json"})"))},
        {"templates/Deep.json", NestedObjects(50, R"({"name": "Leaf"})")}},
       {{"scenes/S.json", "/objects/0" + Repeat("/children/0", 50) + "/template",
         "objects nest more than 100 levels deep with the objects of \"templates/Deep.json\""}}},
      {"templates that instance each other too deeply",
       Merged({{"scenes/S.json", SceneWith(R"({"template": "templates/T0.json"})")}},
              TemplateChain(70)),
       {{"templates/T64.json", "", "load each other more than 64 files deep"},
        {"scenes/S.json", "/objects/0/template", "could not be loaded"}}},
      {"data assets that refer to each other too deeply",
       Merged({{"scenes/S.json", SceneWith(R"({"name": "A", "components": [
                  {"type": "ContentFields", "data": "data/D0.json"}]})")}},
              DataChain(70)),
       {{"data/D64.json", "",
         "load each other more than 64 files deep (starting from data/D0.json)"},
        {"scenes/S.json", kComp + "/data", "could not be loaded"}}},
      {"an empty id and a kind that is no name",
       {{"scenes/S.json", SceneWith(R"({"id": "", "name": "A", "components": [{"type": 5}]})")}},
       {{"scenes/S.json", "/objects/0/id", "an id may not be empty"},
        {"scenes/S.json", kComp + "/type", "expected a kind name, got a number (5)"}}},
      {"an instance of a file that is no template",
       {{"scenes/S.json", SceneWith(R"({"template": "data/D.json"})")},
        {"data/D.json", R"({"type": "ContentData", "amount": 1})"}},
       {{"scenes/S.json", "/objects/0/template",
         "expected a template path \"templates/NAME.json\", got \"data/D.json\""}}},
      {"a listener on a template",
       {{"scenes/S.json", SceneWith(R"({"name": "A", "components": [{"type": "ProbeComponent",
            "onPing": [{"target": "templates/T.json", "call": "SetActive", "arg": true}]}]})")},
        {"templates/T.json", R"({"name": "T"})"}},
       {{"scenes/S.json", kComp + "/onPing/0/target",
         "a listener's target cannot be a template (\"templates/T.json\")"}}},
      {"constant arguments an operation refuses, checked once the target's fields are read",
       {{"scenes/S.json", SceneWith(R"({"name": "A", "components": [{"type": "ProbeComponent",
            "onPing": [
              {"target": "#ball:Rigidbody", "call": "SetMass", "arg": 0},
              {"target": "#ball:Rigidbody", "call": "SetDrag", "arg": -1},
              {"target": "#ball:Rigidbody", "call": "SetAngularDrag", "arg": -2},
              {"target": "#ball:HapticPlayer", "call": "PlayPattern", "arg": "rumble"},
              {"target": "#hero:Animator", "call": "Play", "arg": "Jump"},
              {"target": "#hero:Animator", "call": "SetTrigger", "arg": "Run"},
              {"target": "#hero:Animator", "call": "SetBool",
               "arg": {"parameter": "Speed", "value": true}},
              {"target": "#hero:Animator", "call": "SetFloat",
               "arg": {"parameter": "speed", "value": 1}},
              {"target": "#hero:Animator", "call": "SetInteger",
               "arg": {"parameter": "punch", "value": 1}},
              {"target": "#twin:Animator", "call": "ResetTrigger", "arg": "kick"}]}]},
          {"id": "ball", "name": "Ball", "components": [{"type": "SphereCollider"},
            {"type": "Rigidbody"}, {"type": "HapticPlayer"}]},
          {"id": "hero", "name": "Hero", "components": [
            {"type": "Animator", "controller": "data/Graph.json"}]},
          {"id": "twin", "template": "templates/Hero.json",
           "overrides": {"Animator": {"controller": "data/Graph.json"}}})")},
        {"templates/Hero.json", R"({"name": "Hero", "components": [{"type": "Animator"}]})"},
        {"data/Graph.json", R"({"type": "AnimatorController",
            "parameters": [{"name": "punch", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
            "states": [{"name": "Idle"}]})"}},
       {{"scenes/S.json", kComp + "/onPing/0/arg",
         "expected a mass from 0.000001 to 1000000 kilograms, got 0"},
        {"scenes/S.json", kComp + "/onPing/1/arg", "expected a drag of at least 0, got -1"},
        {"scenes/S.json", kComp + "/onPing/2/arg",
         "expected an angular drag of at least 0, got -2"},
        {"scenes/S.json", kComp + "/onPing/3/arg", "unknown haptic pattern \"rumble\" (patterns: "},
        {"scenes/S.json", kComp + "/onPing/4/arg",
         "state \"Jump\" of data/Graph.json does not exist"},
        {"scenes/S.json", kComp + "/onPing/5/arg",
         "parameter \"Run\" of data/Graph.json does not exist"},
        {"scenes/S.json", kComp + "/onPing/6/arg",
         "parameter \"Speed\" of data/Graph.json is a float, not a bool"},
        {"scenes/S.json", kComp + "/onPing/7/arg",
         "parameter \"speed\" of data/Graph.json does not exist"},
        {"scenes/S.json", kComp + "/onPing/8/arg",
         "parameter \"punch\" of data/Graph.json is a trigger, not an int"},
        {"scenes/S.json", kComp + "/onPing/9/arg",
         "parameter \"kick\" of data/Graph.json does not exist"}}},
      {"a template's listener whose constant an instance's overrides make wrong, nested too",
       {{"scenes/S.json", SceneWith(R"({"template": "templates/Hero.json",
            "overrides": {"Animator": {"controller": "data/Other.json"}}},
          {"template": "templates/Squad.json",
           "overrides": {"#lead:Animator": {"controller": "data/Other.json"}}})")},
        {"templates/Hero.json", kTriggeredHero},
        {"templates/Squad.json", R"({"name": "Squad",
             "children": [{"id": "lead", "template": "templates/Hero.json"}]})"},
        {"data/Graph.json", GraphWith("punch")},
        {"data/Other.json", GraphWith("kick")}},
       {{"scenes/S.json", "/objects/0",
         "the listener of template \"templates/Hero.json\" at /components/1/onPing/0/arg, with the "
         "overrides of this instance: parameter \"punch\" of data/Other.json does not exist"},
        {"scenes/S.json", "/objects/1",
         "the listener of template \"templates/Hero.json\" at /components/1/onPing/0/arg, with the "
         "overrides of this instance: parameter \"punch\" of data/Other.json does not exist"}}},
      {"a reference with nothing after its colon, and a layer of the wrong type",
       {{"scenes/S.json", SceneWith(R"({"id": "g", "name": "G", "layer": [1]},
          {"name": "W", "components": [{"type": "ProbeComponent",
            "onPing": [{"target": "#g:", "call": "SetActive", "arg": false}]}]})")}},
       {{"scenes/S.json", "/objects/0/layer",
         "expected a layer name or a number from 0 to 31, got a list of 1 item"},
        {"scenes/S.json", "/objects/1/components/0/onPing/0/target",
         "\"#g:\": no component kind after \":\""}}},
      {"a scene of the wrong shape",
       {{"scenes/S.json", R"({"objects": 5, "extra": 1})"}},
       {{"scenes/S.json", "/extra", "unknown key \"extra\""},
        {"scenes/S.json", "/objects", "expected a list of objects"}}},
  };
  // All cases run in the same engine, one after another, so each pass has to start from an empty
  // log and leave an empty content folder behind.
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine& e = engine;
    WriteAll(c.files);
    UseContent();
    // Recorded calls and log lines are dropped after UseContent and before the load, so what is
    // checked below comes from staging this scene and not from an earlier case.
    Calls().Clear();
    log.Clear();
    // One problem anywhere is enough to refuse the whole scene, including the valid object "good"
    // that SceneWith adds.
    EXPECT_FALSE(e.LoadSceneNow("S"));
    // Each expected problem is looked up separately, so one missing line does not hide the next.
    // On failure the whole log is printed for comparison.
    for (const Expected& p : c.problems)
      EXPECT_TRUE(Logged(p)) << p.file << ": " << p.path << ": ..." << p.message << "...\nlogged:\n"
                             << ErrorText();
    EXPECT_TRUE(log.HasError("Scene \"S\" was not loaded"));
    // Nothing built during staging may remain. The call to front() in the failure text runs when
    // the check fails, that is, when the list holds at least one object, so it is not reached on
    // an empty list.
    EXPECT_TRUE(e.AllObjects().empty()) << e.AllObjects().front()->Path();
    // An Awake on the probe of "good" would be recorded here, so an empty list shows that no
    // object was started, not even for a moment.
    EXPECT_TRUE(Calls().calls.empty());
    EXPECT_EQ(e.ActiveScene(), "");
    // Files of this case do not leak into the next one.
    std::filesystem::remove_all(content.Root());
    // Removing the tree also removes the root folder, so it is created again, empty, for the
    // WriteAll of the next case.
    std::filesystem::create_directories(content.Root());
  }
}

// An override that replaces the listener along with the controller leaves nothing to refuse.
TEST_F(ContentTest, AnOverriddenListenerIsCheckedAgainstTheOverriddenController) {
  content.WriteBuild({"S"});
  // The template's own listener pulls "punch", which data/Graph.json declares. With the override
  // below the controller becomes data/Other.json, which declares just "kick".
  content.Write("templates/Hero.json", kTriggeredHero);
  content.Write("data/Graph.json", GraphWith("punch"));
  content.Write("data/Other.json", GraphWith("kick"));
  // Overriding "onPing" replaces the list and does not add to it, so the template's "punch"
  // listener is gone and is not checked against the new controller. The replacement is written in
  // the scene file and uses that file's ids: "#h" is the instance itself, not the template's
  // "#self".
  content.Write("scenes/S.json", R"({"objects": [{"id": "h", "template": "templates/Hero.json",
    "overrides": {"Animator": {"controller": "data/Other.json"}, "ProbeComponent": {
      "onPing": [{"target": "#h:Animator", "call": "SetTrigger", "arg": "kick"}]}}}]})");
  UseContent();
  EXPECT_TRUE(engine.LoadSceneNow("S")) << ErrorText();
}

TEST_F(ContentTest, NestingWithinTheLimitsLoads) {
  // Everything here sits exactly on a limit, one step below the rows that fail in the table above.
  // The chains run over 64 files, T0 to T63 and D0 to D63. The nested part has 49 wrappers and, in
  // place of the instance, the 51 levels of Deep.json, which makes 100.
  auto files = Merged({{"scenes/S.json", SceneWith(R"({"template": "templates/T0.json"},
      {"name": "A", "components": [{"type": "ContentFields", "data": "data/D0.json"}]},
      )" + NestedObjects(49, R"({"template": "templates/Deep.json"})"))},
                       {"templates/Deep.json", NestedObjects(50, R"({"name": "Leaf"})")}},
                      TemplateChain(64), DataChain(64));
  WriteAll(files);
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("S")) << ErrorText();
  int depth = 0;
  // Walks from the innermost object up to the scene root and counts each object passed, Leaf
  // included: 50 within Deep.json plus Leaf plus 49 in the scene. Leaf has to be a unique name for
  // Find to start in the right place, which is why the template chain ends in "End".
  for (Transform* t = &engine.Find("Leaf")->GetTransform(); t != nullptr; t = t->Parent()) ++depth;
  // The expected depth comes from the loader's constant, while the 49 and 50 above are literals;
  // if the limit changes, they have to change with it.
  EXPECT_EQ(depth, FileLoader::kMaxObjectDepth);
}

// Small templates that instance each other a hundredfold ask for a million objects; the
// file that would pass the limit says so, and nothing past it is built.
TEST_F(ContentTest, TemplatesThatMultiplyPastTheObjectLimitAreAProblem) {
  // Builds a template with 100 instances of `child`, so each file is one object plus 100 times the
  // size of the next. From T3 upwards that gives 1, then 101, then 10,101, and T0 would reach
  // 1,010,101.
  const auto fan = [](const std::string& child) {
    std::string children = Repeat(R"({"template": ")" + child + R"("},)", 100);
    // Repeat leaves a comma after the last instance, which JSON does not allow in a list.
    children.pop_back();
    return R"({"name": "Fan", "children": [)" + children + "]}";
  };
  WriteAll({{"scenes/S.json", SceneWith(R"({"template": "templates/T0.json"})")},
            {"templates/T0.json", fan("templates/T1.json")},
            {"templates/T1.json", fan("templates/T2.json")},
            {"templates/T2.json", fan("templates/T3.json")},
            {"templates/T3.json", R"({"name": "Leaf"})"}});
  UseContent();
  // The count is 1 + 19 * 10,101 = 191,920 after the instance at index 18, and 202,021 with the
  // next one. That is why the problem is expected at /children/19.
  EXPECT_FALSE(engine.LoadSceneNow("S"));
  // T0 itself and 19 instances of T1's 10,101 objects fit; the 20th does not.
  EXPECT_TRUE(Logged({"templates/T0.json", "/children/19/template",
                      "the file builds more than 200000 objects, the objects of its template "
                      "instances counted (here with the 10101 objects of \"templates/T1.json\")"}))
      << ErrorText();
  // The failure travels upwards: the scene's own file is well formed, but it instances T0 and so
  // cannot be loaded either.
  EXPECT_TRUE(Logged({"scenes/S.json", "/objects/0/template", "could not be loaded"}));
  EXPECT_TRUE(engine.AllObjects().empty());
}

// Each object costs the file two levels of nesting: the deepest object still has room
// for its components, their wiring and list fields.
TEST_F(ContentTest, AChainOfObjectsAtTheDepthLimitLoadsWithItsComponents) {
  // 99 wrappers and Leaf make 100 objects, the most that is allowed. Leaf then sits at JSON level
  // 201, and its "components" list, the component, "onValue" and the listener take it to 205,
  // still under 256. The limit on objects is therefore the one that is reached first.
  WriteAll({{"scenes/S.json", SceneWith(NestedObjects(99, R"({"name": "Leaf",
      "position": [1, 2, 3], "components": [
        {"type": "ContentFields", "targets": ["#good"]},
        {"type": "ProbeComponent", "onValue": [{"target": "#good:ProbeComponent", "call": "Take"}]}]})"))}});
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("S")) << ErrorText();
  GameObject* leaf = engine.Find("Leaf");
  ASSERT_NE(leaf, nullptr);
  int depth = 0;
  // Counts Leaf and its 99 ancestors, so the result shows that no level was dropped on the way.
  for (Transform* t = &leaf->GetTransform(); t != nullptr; t = t->Parent()) ++depth;
  EXPECT_EQ(depth, FileLoader::kMaxObjectDepth);
  // Checks that a list field at the deepest object was read and not merely tolerated.
  ASSERT_EQ(leaf->GetComponent<ContentFields>()->targets.size(), 1u);
}

// What an instance authors itself does not hang on its template: with the template broken
// it is checked all the same, and nothing that only the template could have held (an id
// inside it, a component of its root) is reported on top of the template's failure.
TEST_F(ContentTest, AnInstanceWhoseTemplateFailsIsStillChecked) {
  // The scene mixes mistakes that can be judged without the template and some that cannot.
  // "positon" is an unknown key on purpose, so its spelling must stay. The override of "Text" is
  // wrong as well but goes unreported, since nobody can say whether the broken root had that
  // component. The same holds for "#e1/head", "#e2/x/y" and the "#e2" label, while "#e3" is
  // claimed by no object and stays a problem.
  WriteAll({{"templates/Bad.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})"},
            {"scenes/S.json", R"({"objects": [
    {"id": "e1", "template": "templates/Bad.json", "name": 5, "positon": [0, 0, 0],
     "overrides": {"Text": {"text": 1}},
     "components": [{"type": "Missing"}, {"type": "ProbeComponent", "id": "own", "value": "x"}],
     "children": [{"name": "C", "bogus": 1}]},
    {"id": "e1", "name": "Dup"},
    {"template": 7, "overrides": 3, "components": [{"type": "Nope2"}]},
    {"id": "e2", "template": "templates/Bad.json"},
    {"name": "R", "components": [
      {"type": "ContentFields", "targets": ["#e1", "#e1/head", "#e2/x/y", "#e3"], "label": "#e2"},
      {"type": "ProbeComponent", "ref": "#e1/head", "peer": "#own"}]}]})"}});
  UseContent();
  // The whole list is compared, so an extra line or a different order fails too. Bad.json is used
  // by two instances, yet its own problem appears once, and each instance adds its own "could not
  // be loaded". Field values and references come after the structure of all objects: the wrong
  // "value" of object 0 is listed behind object 3. "#own" yields no line, because a component
  // added by the instance keeps its id although the template failed.
  EXPECT_EQ(
      StagingProblems(),
      (Calls_{"scenes/S.json: /objects/0/positon: unknown key \"positon\" of a template instance",
              "templates/Bad.json: /components/0/type: unknown kind \"Nope\"",
              "scenes/S.json: /objects/0/template: template \"templates/Bad.json\" could not be "
              "loaded",
              "scenes/S.json: /objects/0/name: expected a string, got a number (5)",
              "scenes/S.json: /objects/0/components/0/type: unknown kind \"Missing\"",
              "scenes/S.json: /objects/0/children/0/bogus: unknown object key \"bogus\"",
              "scenes/S.json: /objects/1/id: duplicate id \"e1\"",
              "scenes/S.json: /objects/2/template: expected a template path "
              "\"templates/NAME.json\", got a number (7)",
              "scenes/S.json: /objects/2/overrides: expected an object {\"Kind\" or "
              "\"#id:Kind\": {FIELD: VALUE}}, got a number (3)",
              "scenes/S.json: /objects/2/components/0/type: unknown kind \"Nope2\"",
              "scenes/S.json: /objects/3/template: template \"templates/Bad.json\" could not be "
              "loaded",
              "scenes/S.json: /objects/0/components/1/value: expected an int, got a string "
              "(\"x\")",
              "scenes/S.json: /objects/4/components/0/targets/3: \"#e3\": no object or "
              "component with id \"e3\" in this file"}))
      << ErrorText();
  EXPECT_TRUE(engine.AllObjects().empty());
}

// Keys are written into paths as a JSON Pointer writes them, so a "/" in a key cannot read
// as a level of its own; control bytes are escaped as in the messages.
TEST_F(ContentTest, KeysInPathsAreEscaped) {
  // In a path "~" becomes "~0" and "/" becomes "~1", so the key "a/b" reads a~1b and "o~/" reads
  // o~0~1. The messages quote the same keys with their slashes as they are. The raw string hands
  // \n to the JSON parser as an escape, so that key holds a real line break, which both path and
  // message show as a backslash and an n.
  WriteAll({{"scenes/S.json", R"({"objects": [{"name": "A", "a/b": 1, "components": [
    {"type": "ProbeComponent", "~x\n": 2}]}], "o~/": 3})"}});
  UseContent();
  // The unknown key of the root comes first although it stands last in the file; the keys of the
  // scene itself are checked before its objects.
  EXPECT_EQ(StagingProblems(),
            (Calls_{"scenes/S.json: /o~0~1: unknown key \"o~/\"",
                    "scenes/S.json: /objects/0/a~1b: unknown object key \"a/b\"",
                    "scenes/S.json: /objects/0/components/0/~0x\\n: unknown field \"~x\\n\" of "
                    "ProbeComponent"}));
}

TEST_F(ContentTest, BuildListProblemsAreCollected) {
  // Of the two equal names the second is the duplicate, so the problem is at /scenes/1 and the
  // first "A" remains valid.
  content.Write("build.json", R"({"scenes": ["A", "A", "", "../x"], "extra": 1})");
  content.Write("scenes/A.json", R"({"objects": []})");
  Content& c = UseContent();
  std::vector<std::string> lines;
  // These problems are read from the Content object and not from the log, so the joined text has
  // no file name in front.
  for (const Problem& p : c.Problems()) lines.push_back(p.path + ": " + p.message);
  EXPECT_EQ(lines,
            (Calls_{"/extra: unknown key \"extra\"", "/scenes/1: scene \"A\" is listed twice",
                    "/scenes/2: expected a scene name, got a string (\"\")",
                    "/scenes/3: scene name \"../x\": the path leaves the content folder"}));
  // Bad entries in the build list do not spoil the good ones: "A" can still be loaded.
  EXPECT_TRUE(engine.LoadSceneNow("A"));
}

// A scene's name is a path under scenes/, refused for what any other content path is.
TEST_F(ContentTest, SceneNamesFollowTheRulesOfContentPaths) {
  // Entries 0 and 9 are valid and the eight between them are refused. The raw string leaves the
  // escapes to the JSON parser, so entry 6 contains one backslash and entry 7 is "A" followed by a
  // NUL byte.
  content.Write("build.json",
                R"({"scenes": ["A", "/etc/A", "sub/../A", "./A", "sub//A", "sub/", "sub\\A",
                               "A\u0000", "..", "sub/A"]})");
  content.Write("scenes/A.json", R"({"objects": []})");
  // Both scene files exist, so names like "./A" or "sub//A" are refused for the way they are
  // written and not because a file is missing.
  content.Write("scenes/sub/A.json", R"({"objects": []})");
  Content& c = UseContent();
  std::vector<std::string> lines;
  for (const Problem& p : c.Problems()) lines.push_back(p.path + ": " + p.message);
  const std::string dot = "a path in the content folder is written without \".\" parts";
  const std::string empty =
      "a path in the content folder is written without empty parts (\"//\", or a \"/\" at the "
      "end)";
  EXPECT_EQ(lines, (Calls_{
                       "/scenes/1: scene name \"/etc/A\": the path leaves the content folder",
                       "/scenes/2: scene name \"sub/../A\": the path leaves the content folder",
                       "/scenes/3: scene name \"./A\": " + dot,
                       "/scenes/4: scene name \"sub//A\": " + empty,
                       "/scenes/5: scene name \"sub/\": " + empty,
                       "/scenes/6: scene name \"sub\\\\A\": a path in the content folder is "
                       "written with \"/\" between its parts, not \"\\\"",
                       "/scenes/7: scene name \"A\\u0000\": a path in the content folder has no "
                       "NUL bytes",
                       "/scenes/8: scene name \"..\": the path leaves the content folder",
                   }));
  // Refused names are left out and the accepted ones keep their order. A subfolder is part of the
  // name, so "A" and "sub/A" are two scenes.
  EXPECT_EQ(c.Scenes(), (Calls_{"A", "sub/A"}));
}

TEST_F(ContentTest, TemplatesOverridesInstanceReferencesAndDataAssets) {
  // One connected tree of files is loaded once, and the checks below depend on each other: the
  // watcher's references, the overrides and the listeners all point into instances of the same
  // Enemy template.
  content.WriteBuild({"S"});
  // Two kinds of id are used inside this template: "head" names an object and "headProbe" names a
  // component. From outside, both are reached through the instance, as in "#e1/head" and
  // "#e1/headProbe".
  content.Write("templates/Enemy.json", R"({
    "name": "Enemy", "components": [{"type": "ProbeComponent", "label": "root", "value": 1}],
    "children": [{"id": "head", "name": "Head",
                  "components": [{"type": "ProbeComponent", "id": "headProbe", "label": "head"},
                                 {"type": "Text", "text": "hat"}]}]})");
  // An instance within a template, with an override that reaches into it. In the scene below, the
  // Text of this lead must say "lead hat", not the "hat" of Enemy.json.
  content.Write("templates/Squad.json", R"({
    "name": "Squad", "children": [{"id": "lead", "template": "templates/Enemy.json",
                                   "overrides": {"#head:Text": {"text": "lead hat"}}}]})");
  // Stats and More refer to each other. Data assets may form such a cycle, whereas templates that
  // contain each other are a problem.
  content.Write("data/Stats.json",
                R"({"type": "ContentData", "amount": 42, "next": "data/More.json",
                    "prefab": "templates/Enemy.json"})");
  content.Write("data/More.json",
                R"({"type": "ContentData", "amount": 7, "next": "data/Stats.json"})");
  // "e1" refers to "#watcher", which comes later in the list, so references cannot depend on the
  // order of objects. A path such as "#squad/lead/head" goes down through one instance per step,
  // the last part being an id within the innermost template.
  content.Write("scenes/S.json", R"({"objects": [
    {"id": "e1", "template": "templates/Enemy.json", "name": "Enemy 1", "position": [1, 2, 3],
     "overrides": {"ProbeComponent": {"label": "first", "ref": "#watcher"},
                   "#head:ProbeComponent": {"label": "top", "value": 5}}},
    {"id": "e2", "template": "templates/Enemy.json"},
    {"id": "squad", "template": "templates/Squad.json"},
    {"id": "watcher", "name": "Watcher", "components": [
      {"type": "ContentFields", "mode": "Swim", "data": "data/Stats.json",
       "label": "#squad/lead/head", "targets": ["#e1/head", "#e2"]},
      {"type": "ProbeComponent", "label": "watcher", "ref": "#e1/head",
       "peer": "#e1/headProbe",
       "onValue": [{"target": "#e1/head:ProbeComponent", "call": "Take"},
                   {"target": "#e1/headProbe", "call": "Take", "arg": 9},
                   {"target": "#e2", "call": "SetActive", "arg": false},
                   {"target": "#squad/lead/head:Text", "call": "SetText", "arg": "hello"}]}]}
  ]})");
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("S")) << ErrorText();
  // A scene can load and still have something in the log, so the absence of errors is checked
  // separately.
  EXPECT_TRUE(log.Errors().empty()) << ErrorText();

  // The "name" of the instance replaces the template's, so e1 is found as "Enemy 1" while e2 keeps
  // "Enemy".
  GameObject* e1 = engine.Find("Enemy 1");
  ASSERT_NE(e1, nullptr);
  EXPECT_TRUE(Approximately(e1->GetTransform().Position(), Vector3{1, 2, 3}));
  GameObject& head1 = e1->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(head1.Path(), "Enemy 1/Head");
  auto* root1 = e1->GetComponent<ProbeComponent>();
  // An override changes the fields it names and no others: "label" and "ref" come from the scene,
  // and the 1 in "value" is still the template's.
  EXPECT_EQ(root1->label, "first");
  EXPECT_EQ(root1->value, 1);
  EXPECT_EQ(root1->ref.Get(), engine.Find("Watcher"));
  // "#head:ProbeComponent" selects a component of the child by the object's id and the kind, so
  // the root's probe is untouched by it.
  EXPECT_EQ(head1.GetComponent<ProbeComponent>()->label, "top");
  EXPECT_EQ(head1.GetComponent<ProbeComponent>()->value, 5);

  // The second instance and the prototype keep the template's values.
  GameObject* e2 = engine.Find("Enemy");
  // The lead of the squad is called "Enemy" too; the comparison of targets[1] with e2 further down
  // confirms that Find returned the instance meant here.
  ASSERT_NE(e2, nullptr);
  EXPECT_EQ(e2->GetComponent<ProbeComponent>()->label, "root");
  EXPECT_EQ(e2->GetTransform().GetChild(0)->GetGameObject().GetComponent<ProbeComponent>()->label,
            "head");

  GameObject* watcher = engine.Find("Watcher");
  auto* fields = watcher->GetComponent<ContentFields>();
  auto* probe = watcher->GetComponent<ProbeComponent>();
  EXPECT_EQ(fields->mode, ContentMode::Swim);
  // The reference must lead to the Head that was placed with e1. Landing on the prototype's Head
  // or on that of e2 would give the right kind but the wrong object.
  EXPECT_EQ(probe->ref.Get(), &head1);
  EXPECT_EQ(probe->peer.Get(), head1.GetComponent<ProbeComponent>());
  ASSERT_EQ(fields->targets.size(), 2u);
  EXPECT_EQ(fields->targets[0].Get(), &head1);
  EXPECT_EQ(fields->targets[1].Get(), e2);
  ASSERT_NE(fields->label.Get(), nullptr);
  // The text shows that the override inside Squad.json was applied to the nested instance before
  // the scene was placed.
  EXPECT_EQ(fields->label->GetText(), "lead hat");
  // The lead has no name of its own, so it appears under the template's name "Enemy"; "lead" is an
  // id and does not show up in the path.
  EXPECT_EQ(fields->label->GetGameObject().Path(), "Squad/Enemy/Head");

  ContentData* stats = fields->data.Get();
  ASSERT_NE(stats, nullptr);
  // The JSON sets no name, so this one can only stem from the file name, without folder and
  // extension.
  EXPECT_EQ(stats->Name(), "Stats");
  EXPECT_EQ(stats->amount, 42);
  ASSERT_NE(stats->next.Get(), nullptr);
  EXPECT_EQ(stats->next->amount, 7);
  // Following the cycle leads back to the very same object, so a file that is referred to twice
  // yields one asset and not two copies.
  EXPECT_EQ(stats->next->next.Get(), stats);
  ASSERT_NE(stats->prefab.Get(), nullptr);
  // The handle holds the template itself, with its unmodified label, although e1 overrides that
  // label in the scene.
  EXPECT_TRUE(stats->prefab->IsPrototype());
  EXPECT_EQ(stats->prefab->GetComponent<ProbeComponent>()->label, "root");

  // Template prototypes never awake; the five placed probes (and the lead's) do.
  EXPECT_EQ(Calls().With("").size(), 0u + Calls().calls.size());
  // e1 gives first and top, e2 gives root and head, the lead of the squad gives root and head once
  // more, and the watcher makes 7. An Awake on the prototype of Enemy.json would raise the counts
  // of root and head and push the sum past that.
  EXPECT_EQ(Calls().Count("first.Awake") + Calls().Count("top.Awake") +
                Calls().Count("root.Awake") + Calls().Count("head.Awake") +
                Calls().Count("watcher.Awake"),
            7);

  // Both records still hold what happened during loading, and the comparisons below expect just
  // the effects of the one event.
  Calls().Clear();
  trace.clear();
  // The listeners run in the order of the file. The first has no "arg" and passes on the event's
  // 4, the second passes its constant 9 to the same probe, reached by its component id. The third
  // switches off e2, which disables the root's probe before the child's. The fourth sets a text
  // and so leaves no probe call, but shows up in the trace.
  probe->onValue.Invoke(4);
  EXPECT_EQ(Calls().calls,
            (Calls_{"top.Take:4", "top.Take:9", "root.OnDisable", "head.OnDisable"}));
  EXPECT_FALSE(e2->ActiveSelf());
  EXPECT_EQ(fields->label->GetText(), "hello");
  const auto ui = TraceOf("ui");
  // One change of text gives one entry, and it names the object by its full path in the scene.
  ASSERT_EQ(ui.size(), 1u);
  EXPECT_EQ(ui[0]["object"], "Squad/Enemy/Head");
  EXPECT_EQ(ui[0]["text"], "hello");
  // Instances made later from the loaded prototype keep working.
  GameObject& spawned = engine.Instantiate(*stats->prefab);
  // The label is the template's "root", so neither the overrides of e1 nor the event above has
  // altered the prototype.
  EXPECT_EQ(spawned.GetComponent<ProbeComponent>()->label, "root");
  // Switching off e2 affected that instance alone; a new one from the same template starts active.
  EXPECT_TRUE(spawned.ActiveInHierarchy());
}

}  // namespace
}  // namespace tarn::test
