#include "platform/services/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/LogCapture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Volume 7 and name "bak" mark values that came from the backup; the tests give other files
// different volumes, so a value read back tells its source.
const char* const kGoodBackup =
    R"({"version": 1, "ints": {"volume": 7}, "floats": {}, "strings": {"name": "bak"}})";

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ =
        fs::temp_directory_path() / ("tarn_prefs_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Just the path is set here; no file is created, so a test starts without a store file unless
    // it writes one.
    file_ = folder_ / "prefs.json";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Appends to the whole file name, so ".bak" gives "prefs.json.bak" and not "prefs.bak". It works
  // from the current file_, so it follows a test that points file_ elsewhere.
  fs::path Sibling(const char* suffix) const {
    fs::path path = file_;
    path += suffix;
    return path;
  }

  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before a store opens it. Binary mode keeps the bytes exactly as given.
  static void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  // Gives an empty string for a missing file as well as for an empty one; use fs::exists where the
  // difference matters.
  static std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
  fs::path file_;
  // Must be declared before capture_, which is built on it and has to be destroyed first.
  Log log_;
  LogCapture capture_{log_};
};

TEST_F(PreferenceStoreTest, ValuesRoundTripThroughTheFile) {
  const float denormal = std::numeric_limits<float>::denorm_min();
  const float largest = std::numeric_limits<float>::max();
  {
    PreferenceStore store(log_);
    store.Open(file_);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("negativeZero", -0.0f);
    store.SetFloat("denormal", denormal);
    store.SetFloat("largest", -largest);
    store.SetString("empty", "");
    store.SetString("text", "quote \" slash \\ newline \n snow \xE2\x9D\x84");
    // Slash and tilde are the two characters a JSON pointer escapes, so this key would come back
    // changed if keys were treated as pointers.
    store.SetString("odd/key~", "x");
    EXPECT_TRUE(store.Dirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.Dirty());
  }

  const json onDisk = json::parse(ReadText(file_));
  EXPECT_EQ(onDisk["version"], 1);
  EXPECT_EQ(onDisk["ints"]["max"], INT_MAX);
  EXPECT_EQ(onDisk["floats"]["tenth"].dump(), "0.1");  // readable, not 0.10000000149011612

  PreferenceStore reopened(log_);
  reopened.Open(file_);
  EXPECT_FALSE(reopened.Dirty());
  EXPECT_EQ(reopened.GetInt("min"), INT_MIN);
  EXPECT_EQ(reopened.GetInt("max"), INT_MAX);
  EXPECT_EQ(reopened.GetFloat("tenth"), 0.1f);
  // Negative zero equals zero, so only the sign bit shows that it survived. The default of 1.0f
  // makes the check fail if the key is missing.
  EXPECT_TRUE(std::signbit(reopened.GetFloat("negativeZero", 1.0f)));
  EXPECT_EQ(reopened.GetFloat("denormal"), denormal);
  EXPECT_EQ(reopened.GetFloat("largest"), -largest);
  EXPECT_TRUE(reopened.HasKey("empty"));
  EXPECT_EQ(reopened.GetString("text"), "quote \" slash \\ newline \n snow \xE2\x9D\x84");
  EXPECT_EQ(reopened.GetString("odd/key~"), "x");
  // The streamed Errors()[0] is evaluated only when the check fails, which is when there is at
  // least one entry to index.
  EXPECT_TRUE(capture_.Errors().empty()) << capture_.Errors()[0];
}

TEST_F(PreferenceStoreTest, TypesAreSeparateAndMissingKeysGiveDefaults) {
  PreferenceStore store(log_);  // never opened: memory only
  EXPECT_EQ(store.GetInt("none", 3), 3);
  EXPECT_EQ(store.GetFloat("none", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("none", "def"), "def");
  EXPECT_FALSE(store.HasKey("none"));

  // A key holds one type at a time. Reading it as another type gives the caller's default, without
  // converting the value, and setting another type replaces it.
  store.SetFloat("k", 0.5f);
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k", "def"), "def");
  EXPECT_EQ(store.GetFloat("k"), 0.5f);

  store.SetInt("k", 4);  // replaces the float
  EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("k"), 4);

  store.SetString("k", "s");  // replaces the int
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "s");

  store.DeleteKey("k");
  EXPECT_FALSE(store.HasKey("k"));

  store.SetInt("a", 1);
  store.SetFloat("b", 1);
  store.SetString("c", "1");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a") || store.HasKey("b") || store.HasKey("c"));

  EXPECT_TRUE(store.Flush());  // nothing to write to
  EXPECT_TRUE(capture_.Errors().empty());
}

TEST_F(PreferenceStoreTest, OnlyRealChangesMakeTheStoreDirty) {
  PreferenceStore store(log_);
  store.Open(file_);
  EXPECT_FALSE(store.Dirty());
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(fs::exists(file_));  // nothing was ever set

  store.SetInt("k", 1);
  ASSERT_TRUE(store.Flush());
  const auto written = fs::last_write_time(file_);
  // With the backup gone, a rewrite would show itself by making a new one, since a flush keeps the
  // previous file as ".bak". This catches a rewrite that falls within the resolution of the file
  // time.
  fs::remove(Sibling(".bak"));

  store.SetInt("k", 1);   // same value
  store.DeleteKey("no");  // absent key
  EXPECT_FALSE(store.Dirty());
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(fs::exists(Sibling(".bak")));  // no rewrite happened
  EXPECT_EQ(fs::last_write_time(file_), written);

  store.SetFloat("k", 1.0f);  // same number, other type: a change
  EXPECT_TRUE(store.Dirty());
}

TEST_F(PreferenceStoreTest, FlushKeepsThePreviousFileAsBackup) {
  PreferenceStore store(log_);
  store.Open(file_);
  store.SetInt("round", 1);
  ASSERT_TRUE(store.Flush());
  // The second flush is the first with a previous file to keep, so round 1 moves to the backup
  // while round 2 becomes the main file.
  store.SetInt("round", 2);
  ASSERT_TRUE(store.Flush());

  EXPECT_EQ(json::parse(ReadText(file_))["ints"]["round"], 2);
  EXPECT_EQ(json::parse(ReadText(Sibling(".bak")))["ints"]["round"], 1);
  EXPECT_FALSE(fs::exists(Sibling(".tmp")));
}

TEST_F(PreferenceStoreTest, DestructorFlushesIntoANewFolder) {
  // Neither folder exists yet and no Flush is called, so the destructor at the end of the block
  // has to create both and write the file.
  file_ = folder_ / "nested" / "deeper" / "prefs.json";
  {
    PreferenceStore store(log_);
    store.Open(file_);
    store.SetString("name", "tarn");
  }
  PreferenceStore reopened(log_);
  reopened.Open(file_);
  EXPECT_EQ(reopened.GetString("name"), "tarn");
}

// Each broken main file, with a good backup next to it: the error names the file and the place,
// the broken file is kept aside, and the backup's contents are used and written back.
TEST_F(PreferenceStoreTest, BrokenFileRecoversFromBackup) {
  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::string> expectedInError;
  };
  const std::vector<Case> cases = {
      {"torn write", R"({"version": 1, "ints": {"vol)", {"line 1, column"}},
      {"empty file", "", {"line 1, column 1"}},
      {"garbage", "\x01\x02 not json", {"line 1, column 1"}},
      {"error on a later line",
       "{\n  \"version\": 1,\n  \"ints\": {\"a\": tru}\n}",
       {"line 3, column 20"}},
      // The whole document's place is the empty pointer: none is written.
      {"top level array", "[1, 2]", {"prefs.json': expected an object, got array"}},
      {"missing version", R"({"ints": {}})", {"/version", "missing"}},
      {"unknown version", R"({"version": 2})", {"/version", "2"}},
      {"string version", R"({"version": "1"})", {"/version"}},
      {"string as int", R"({"version": 1, "ints": {"volume": "7"}})", {"/ints/volume", "string"}},
      {"fraction as int", R"({"version": 1, "ints": {"volume": 0.5}})", {"/ints/volume"}},
      {"int out of range",
       R"({"version": 1, "ints": {"big": 2147483648}})",
       {"/ints/big", "range"}},
      {"float out of range", R"({"version": 1, "floats": {"f": 1e39}})", {"/floats/f", "range"}},
      {"null as float", R"({"version": 1, "floats": {"f": null}})", {"/floats/f", "null"}},
      {"number as string", R"({"version": 1, "strings": {"a/b": 3}})", {"/strings/a~1b"}},
      {"section not an object", R"({"version": 1, "strings": []})", {"/strings", "array"}},
      // The parser reports these as a range error, not a syntax error.
      {"float beyond double range",
       R"({"version": 1, "floats": {"f": 1e400}})",
       {"line 1, column 32", "1e400"}},
      {"int beyond double range",
       "{\"version\": 1,\n \"ints\": {\"i\": -1e400}}",
       {"line 2, column 16", "-1e400"}},
      // Past the depth content files may have, every later walk of the value could overflow
      // the stack.
      {"nested past the limit in an unknown member",
       R"({"version": 1, "x": )" + std::string(50000, '[') + std::string(50000, ']') + "}",
       {"/x/0/0/0", "nest more than 256 levels deep at line 1, column 276"}},
      // The parser stops at a NUL: what follows it would be lost at the next write.
      {"bytes after a NUL",
       std::string("{\"version\": 1}\0{\"ints\": {\"volume\": 2}}", 38),
       {"a NUL byte at line 1, column 15"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capture_.Clear();
    fs::remove(Sibling(".broken"));
    WriteText(file_, c.contents);
    WriteText(Sibling(".bak"), kGoodBackup);

    PreferenceStore store(log_);
    store.Open(file_);

    ASSERT_EQ(capture_.Errors().size(), 1u);
    const std::string error = capture_.Errors()[0];
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    for (const std::string& part : c.expectedInError) {
      EXPECT_NE(error.find(part), std::string::npos) << error;
    }
    EXPECT_EQ(ReadText(Sibling(".broken")), c.contents);
    EXPECT_EQ(store.GetInt("volume"), 7);
    EXPECT_EQ(store.GetString("name"), "bak");
    EXPECT_TRUE(store.Dirty());

    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(json::parse(ReadText(file_))["ints"]["volume"], 7);
    EXPECT_EQ(json::parse(ReadText(Sibling(".bak")))["ints"]["volume"], 7);
  }
}

// A file too large to be read is still the player's: set aside like any broken one, so that the
// next flush neither renames over it nor makes it the backup.
TEST_F(PreferenceStoreTest, FileTooLargeToReadIsSetAsideNotWrittenOver) {
  WriteText(file_, R"({"version": 1, "ints": {"volume": 3}})");
  const std::uintmax_t size = (std::uintmax_t{256} << 20) + 1;
  fs::resize_file(file_, size);  // sparse: nothing of it is written
  WriteText(Sibling(".bak"), kGoodBackup);

  PreferenceStore store(log_);
  store.Open(file_);
  EXPECT_TRUE(capture_.HasError("larger than 256 MiB"));
  EXPECT_EQ(store.GetInt("volume"), 7);
  store.SetInt("volume", 8);
  ASSERT_TRUE(store.Flush());

  EXPECT_EQ(fs::file_size(Sibling(".broken")), size);
  EXPECT_EQ(json::parse(ReadText(Sibling(".bak")))["ints"]["volume"], 7);
  EXPECT_EQ(json::parse(ReadText(file_))["ints"]["volume"], 8);
}

TEST_F(PreferenceStoreTest, BrokenFileWithoutGoodBackupGivesDefaults) {
  WriteText(Sibling(".broken"), "an older broken file");
  // An empty string stands for no backup file at all, the other for a backup that cannot be read
  // either.
  for (const char* backup : {"", "also garbage"}) {
    SCOPED_TRACE(backup);
    capture_.Clear();
    fs::remove(Sibling(".bak"));
    if (*backup != '\0') WriteText(Sibling(".bak"), backup);
    WriteText(file_, "{\"version\": 1, \"ints\": {\"volume\": 3");

    PreferenceStore store(log_);
    store.Open(file_);

    EXPECT_TRUE(capture_.HasError(file_.string()));
    // A missing backup is no error of its own, but an unreadable one is reported in addition to
    // the main file.
    EXPECT_EQ(capture_.Errors().size(), *backup != '\0' ? 2u : 1u);
    // The torn text still shows a volume of 3, but nothing is taken from a file that does not
    // parse as a whole.
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(ReadText(Sibling(".broken")), "{\"version\": 1, \"ints\": {\"volume\": 3");
    EXPECT_FALSE(fs::exists(file_));

    store.SetInt("volume", 9);  // still a working store
    ASSERT_TRUE(store.Flush());
    PreferenceStore reopened(log_);
    reopened.Open(file_);
    EXPECT_EQ(reopened.GetInt("volume"), 9);
    fs::remove(file_);
  }
}

// A pipe or a folder where a store file belongs is refused unopened (a pipe would block the
// read for ever) and left in place; the next file in the recovery order is tried.
TEST_F(PreferenceStoreTest, NoRegularFileInAStoreFilesPlaceIsReadOrMoved) {
  struct Case {
    const char* odd;   // the suffix of the file that is no file
    const char* good;  // the suffix of a good store, or null
    int volume;        // what the store then holds
    bool reported;     // as an error
  };
  // An odd entry in place of the main file or the backup is an error, one in place of the
  // temporary file is passed over quietly. In the last row no other file exists, so volume falls
  // back to 0.
  const Case cases[] = {
      {"", ".bak", 7, true},
      {".tmp", ".bak", 7, false},
      {".bak", nullptr, 0, true},
  };
  for (const Case& c : cases) {
    for (const bool pipe : {true, false}) {
      SCOPED_TRACE(std::string("prefs.json") + c.odd + (pipe ? " pipe" : " folder"));
      capture_.Clear();
      fs::remove_all(folder_);
      fs::create_directories(folder_);
      const fs::path odd = Sibling(c.odd);
      if (pipe)
        ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
      else
        fs::create_directory(odd);
      if (c.good != nullptr) WriteText(Sibling(c.good), kGoodBackup);

      auto store = std::make_unique<PreferenceStore>(log_);
      store->Open(file_);

      EXPECT_EQ(store->GetInt("volume"), c.volume);
      // Asks for the type only; opening the pipe to look at it would block the test.
      EXPECT_EQ(fs::status(odd).type(), pipe ? fs::file_type::fifo : fs::file_type::directory);
      EXPECT_FALSE(fs::exists(Sibling(".broken")));
      EXPECT_EQ(capture_.HasError(pipe ? "expected a file, found a named pipe"
                                       : "expected a file, found a folder"),
                c.reported);
      // Destruction flushes any pending change, so this also runs that flush with the odd entry
      // still in place.
      store.reset();
    }
  }
}

// A main file that is gone (removed by hand, or lost to a crash of an older version) is quietly
// replaced by the backup.
TEST_F(PreferenceStoreTest, MissingFileLoadsBackupSilently) {
  WriteText(Sibling(".bak"), kGoodBackup);
  PreferenceStore store(log_);
  store.Open(file_);
  EXPECT_EQ(store.GetInt("volume"), 7);
  EXPECT_TRUE(capture_.Errors().empty());
  EXPECT_FALSE(fs::exists(Sibling(".broken")));
  // Writes although nothing was set, because values loaded from the backup still have to reach the
  // main file.
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(fs::exists(file_));
}

TEST_F(PreferenceStoreTest, MissingFileAndBackupGiveEmptyStore) {
  PreferenceStore store(log_);
  store.Open(file_);
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_FALSE(store.Dirty());
  EXPECT_TRUE(capture_.Errors().empty());
}

// A flush that keeps failing keeps the data and is retried quietly: each kind of failure is
// reported once, and again only after a different failure or a success.
TEST_F(PreferenceStoreTest, FailedFlushKeepsDataAndIsReportedOncePerKind) {
  // A regular file stands where the parent folder of the store file should be, so the flush can
  // neither create that folder nor write into it.
  const fs::path blocker = folder_ / "blocker";
  WriteText(blocker, "a file where the folder should be");
  file_ = blocker / "prefs.json";

  PreferenceStore store(log_);
  store.Open(file_);
  store.SetInt("volume", 5);
  EXPECT_FALSE(store.LastFlushFailed());
  // Each try fails and says so through its result, but the three together log one error.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.Dirty());
  EXPECT_TRUE(store.LastFlushFailed());
  EXPECT_EQ(store.GetInt("volume"), 5);
  ASSERT_EQ(capture_.Errors().size(), 1u);
  EXPECT_TRUE(capture_.HasError(file_.string()));
  EXPECT_TRUE(capture_.HasError(std::make_error_code(std::errc::not_a_directory).message()))
      << capture_.Errors()[0];

  // Another failure: the folder is there now, but a folder has the temporary file's name.
  fs::remove(blocker);
  // The inner folder keeps "prefs.json.tmp" from being empty, so a plain remove cannot clear it
  // out of the way.
  fs::create_directories(blocker / "prefs.json.tmp" / "inside");
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());
  ASSERT_EQ(capture_.Errors().size(), 2u);
  EXPECT_TRUE(capture_.HasError("prefs.json.tmp"));

  fs::remove_all(blocker / "prefs.json.tmp");
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.Dirty());
  EXPECT_FALSE(store.LastFlushFailed());
  PreferenceStore reopened(log_);
  reopened.Open(file_);
  EXPECT_EQ(reopened.GetInt("volume"), 5);

  fs::create_directories(blocker / "prefs.json.tmp" / "inside");
  // A new value is needed here: a store without changes has nothing to write, and its flush would
  // succeed in spite of the blocked name.
  store.SetInt("volume", 6);
  EXPECT_FALSE(store.Flush());  // the same failure as before, but after a success
  EXPECT_TRUE(store.LastFlushFailed());
  EXPECT_EQ(capture_.Errors().size(), 3u);
}

// A process killed at any moment of its flushes leaves a whole main file behind.
TEST_F(PreferenceStoreTest, KilledFlushNeverLeavesTheMainFileMissing) {
  // The fixed seed makes the sequence of delays repeatable. The folder is not cleared between
  // rounds, so later rounds start from the files a killed process left.
  std::mt19937 random(12345);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child must never return into the test runner, or the remaining tests would run twice. It
    // loops without end and leaves only through the kill; the changing number gives its flushes
    // something to write.
    if (child == 0) {
      Log log;
      PreferenceStore store(log);
      store.Open(file_);
      for (int n = 0;; ++n) {
        store.SetInt("n", n);
        store.Flush();
      }
    }
    while (!fs::exists(file_)) usleep(100);
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it cannot touch the files while they are
    // checked, and no zombie process is left.
    waitpid(child, &status, 0);

    // Checked before opening, because a store would quietly recover a missing main file from its
    // siblings and hide the loss.
    ASSERT_TRUE(fs::exists(file_));
    PreferenceStore store(log_);
    store.Open(file_);
    EXPECT_TRUE(store.HasKey("n"));
    ASSERT_TRUE(capture_.Errors().empty()) << capture_.Errors()[0];
  }
}

// Without a good main file, a complete temporary file is the newest intended write and wins over
// the backup; a torn one is passed over quietly.
TEST_F(PreferenceStoreTest, RecoveryOrderIsMainTemporaryBackupDefaults) {
  const std::string newest = R"({"version": 1, "ints": {"volume": 9}})";
  const std::string torn = R"({"version": 1, "ints": {"vol)";
  struct Case {
    const char* name;
    std::optional<std::string> main, temporary, backup;
    int volume;  // 0: defaults
    size_t errors;
  };
  // Volume 1 stands for the main file, 9 for the temporary and 7 for the backup. The error counts
  // include a broken main file and a broken backup but not a bad temporary, so the last case, with
  // all three bad, gives 2.
  const std::vector<Case> cases = {
      {"main wins over a complete temporary", R"({"version": 1, "ints": {"volume": 1}})", newest,
       kGoodBackup, 1, 0},
      {"missing main: temporary", std::nullopt, newest, kGoodBackup, 9, 0},
      {"broken main: temporary", "garbage", newest, kGoodBackup, 9, 1},
      {"missing main, torn temporary: backup", std::nullopt, torn, kGoodBackup, 7, 0},
      {"broken main, torn temporary: backup", "garbage", torn, kGoodBackup, 7, 1},
      {"temporary with a value out of range: backup", std::nullopt,
       R"({"version": 1, "floats": {"f": 1e400}})", kGoodBackup, 7, 0},
      {"temporary alone", std::nullopt, newest, std::nullopt, 9, 0},
      {"nothing good: defaults", "garbage", torn, "also garbage", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capture_.Clear();
    // Clears everything, since siblings left by the case before would take part in this recovery.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (c.main) WriteText(file_, *c.main);
    if (c.temporary) WriteText(Sibling(".tmp"), *c.temporary);
    if (c.backup) WriteText(Sibling(".bak"), *c.backup);

    PreferenceStore store(log_);
    store.Open(file_);
    EXPECT_EQ(store.GetInt("volume"), c.volume);
    EXPECT_EQ(capture_.Errors().size(), c.errors);
    ASSERT_TRUE(store.Flush());
    if (c.volume != 0) {
      // What was recovered is the main file now; the older backup is still there.
      EXPECT_EQ(json::parse(ReadText(file_))["ints"]["volume"], c.volume);
      // Compares the text of the backup, which is false for a case without one, so this looks only
      // at cases that started with the good backup.
      if (c.backup == kGoodBackup && c.volume != 1) {
        EXPECT_EQ(json::parse(ReadText(Sibling(".bak")))["ints"]["volume"], 7);
      }
    }
  }
}

TEST_F(PreferenceStoreTest, BrokenFilesAreKeptNewestFirstUpToFive) {
  // Each turn breaks the main file anew and pushes the kept copies one place back. After "broken
  // 0" to "broken 6", the plain suffix holds 6, ages 1 to 4 hold 5 down to 2, and 0 and 1 have
  // been dropped.
  for (int i = 0; i < 7; ++i) {
    WriteText(file_, "broken " + std::to_string(i));
    PreferenceStore store(log_);
    store.Open(file_);
  }
  EXPECT_EQ(ReadText(Sibling(".broken")), "broken 6");
  for (int age = 1; age <= 4; ++age) {
    const std::string suffix = ".broken." + std::to_string(age);
    EXPECT_EQ(ReadText(Sibling(suffix.c_str())), "broken " + std::to_string(6 - age));
  }
  EXPECT_FALSE(fs::exists(Sibling(".broken.5")));
}

TEST_F(PreferenceStoreTest, ObserverSeesEverySetAndDelete) {
  PreferenceStore store(log_);
  std::vector<std::pair<std::string, json>> seen;
  store.SetWriteObserver(
      [&](const std::string& key, const json& value) { seen.emplace_back(key, value); });

  store.SetInt("i", 3);
  store.SetInt("i", 3);  // unchanged, still reported
  store.SetFloat("f", 0.25f);
  store.SetString("s", "text");
  store.DeleteKey("i");
  store.DeleteKey("never set");
  store.DeleteAll();

  // A deletion is reported as null, and only for a key that was present: "never set" leaves no
  // entry, and DeleteAll reports just "f" and "s" because "i" is already gone.
  const std::vector<std::pair<std::string, json>> expected = {
      {"i", 3},       {"i", 3},       {"f", 0.25},   {"s", "text"},
      {"i", nullptr}, {"f", nullptr}, {"s", nullptr}};
  EXPECT_EQ(seen, expected);
  // The JSON library compares integers and floats by value, so the kind of number needs a check of
  // its own.
  EXPECT_TRUE(seen[2].second.is_number_float());
}

// Values the file cannot hold would make the next load fail and lose everything.
TEST_F(PreferenceStoreTest, UnstorableValuesAreRefused) {
  PreferenceStore store(log_);
  store.Open(file_);
  store.SetFloat("f", 1.0f);
  store.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("g", std::numeric_limits<float>::infinity());
  store.SetString("s", "bad \xFF byte");
  store.SetInt("bad \xC3 key", 1);

  EXPECT_EQ(capture_.Errors().size(), 4u);
  EXPECT_EQ(store.GetFloat("f"), 1.0f);
  EXPECT_FALSE(store.HasKey("g") || store.HasKey("s"));
  ASSERT_TRUE(store.Flush());
  PreferenceStore reopened(log_);
  reopened.Open(file_);
  EXPECT_EQ(reopened.GetFloat("f"), 1.0f);
  EXPECT_EQ(capture_.Errors().size(), 4u);

  // A key is named as content messages name text: a line break in it does not end the line.
  reopened.SetFloat("line\nbreak", std::numeric_limits<float>::infinity());
  reopened.SetString("line\nbreak", "bad \xFF byte");
  ASSERT_EQ(capture_.Errors().size(), 6u);
  EXPECT_EQ(capture_.Errors()[4],
            "Preferences: SetFloat refused a non-finite value for \"line\\nbreak\"");
  EXPECT_EQ(capture_.Errors()[5],
            "Preferences: SetString refused a value that is not valid UTF-8 for \"line\\nbreak\"");
}

TEST_F(PreferenceStoreTest, OpeningAnotherFileFlushesTheFirst) {
  const fs::path other = folder_ / "other.json";
  PreferenceStore store(log_);
  store.Open(file_);
  store.SetInt("first", 1);
  // Opening writes the pending value to the first file and then starts from the second, so the old
  // key is no longer visible. A separate store below confirms that it reached the disk.
  store.Open(other);
  EXPECT_FALSE(store.HasKey("first"));

  PreferenceStore check(log_);
  check.Open(file_);
  EXPECT_EQ(check.GetInt("first"), 1);
}

// A file that loads but holds more than the store reads is taken with a warning per place,
// not refused; what it keeps is written back by the next flush, and the file stays put.
TEST_F(PreferenceStoreTest, WhatIsDroppedOrShadowedOnReadIsAWarningAndTheRestIsKept) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::string> warnings;  // after "Preferences: '<file>' at "
    const char* kept;                   // the file after a change and a flush
  } cases[] = {
      {"a key as an int and as a string",
       R"({"version": 1, "ints": {"k": 1}, "strings": {"k": "one"}})",
       {"/strings/k: also stored at /ints/k; each is read as its own type, and the next write "
        "of the key keeps only the type written"},
       R"({"version": 1, "ints": {"k": 1, "x": 1}, "floats": {}, "strings": {"k": "one"}})"},
      {"a key in all three sections",
       R"({"version": 1, "ints": {"k": 1}, "floats": {"k": 0.5}, "strings": {"k": "s"}})",
       {"/floats/k: also stored at /ints/k; each is read as its own type, and the next write "
        "of the key keeps only the type written",
        "/strings/k: also stored at /ints/k; each is read as its own type, and the next write "
        "of the key keeps only the type written",
        "/strings/k: also stored at /floats/k; each is read as its own type, and the next write "
        "of the key keeps only the type written"},
       R"({"version": 1, "ints": {"k": 1, "x": 1}, "floats": {"k": 0.5}, "strings": {"k": "s"}})"},
      {"members of another version",
       R"({"version": 1, "ints": {}, "bools": {"b": true}, "a/b": [1, {"c": null}]})",
       {"/a~1b: not a member of a version 1 file; kept as it is, not read",
        "/bools: not a member of a version 1 file; kept as it is, not read"},
       R"({"version": 1, "ints": {"x": 1}, "floats": {}, "strings": {}, "bools": {"b": true},
           "a/b": [1, {"c": null}]})"},
      {"a line break in a key",
       R"({"version": 1, "ints": {"a\nb": 1, "a\nb": 2}})",
       {"/ints/a\\nb: given more than once; only the last is read and kept"},
       R"({"version": 1, "ints": {"a\nb": 2, "x": 1}, "floats": {}, "strings": {}})"},
      {"names given twice",
       R"({"version": 1, "ints": {"k": 1, "k": 2, "k": 3, "j": 0}, "strings": {"s": "a"},
           "strings": {"t": "b"}, "more": [{"d": 1, "d": 2}]})",
       {"/ints/k: given more than once; only the last is read and kept",
        "/strings: given more than once; only the last is read and kept",
        "/more/0/d: given more than once; only the last is read and kept",
        "/more: not a member of a version 1 file; kept as it is, not read"},
       R"({"version": 1, "ints": {"j": 0, "k": 3, "x": 1}, "floats": {}, "strings": {"t": "b"},
           "more": [{"d": 2}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(file_, c.file);
    capture_.Clear();
    {
      PreferenceStore store(log_);
      store.Open(file_);
      std::vector<std::string> warnings;
      for (const LogEntry& e : capture_.Entries()) {
        EXPECT_EQ(e.level, LogLevel::Warning) << e.message;
        const std::string prefix = "Preferences: '" + file_.string() + "' at ";
        ASSERT_EQ(e.message.rfind(prefix, 0), 0u) << e.message;
        warnings.push_back(e.message.substr(prefix.size()));
      }
      EXPECT_EQ(warnings, c.warnings);
      EXPECT_TRUE(fs::exists(file_));
      EXPECT_FALSE(store.Dirty());
      store.SetInt("x", 1);
      ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(json::parse(ReadText(file_)), json::parse(c.kept)) << ReadText(file_);
  }
  // DeleteAll clears what the store reads; the members it does not read stay.
  PreferenceStore store(log_);
  store.Open(file_);
  store.DeleteAll();
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(json::parse(ReadText(file_)),
            json::parse(R"({"version": 1, "ints": {}, "floats": {}, "strings": {},
                            "more": [{"d": 2}]})"));
}

}  // namespace
}  // namespace tarn
