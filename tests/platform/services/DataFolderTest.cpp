/*
 * Checks that taking a data folder creates it, locks it for one holder at a time, and explains a
 * refusal in the error string. Each test works in a fresh temporary folder, and the lock test
 * follows one lock through a move and two destructions.
 */
#include "platform/services/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace tarn {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep test processes running side by side out of each other's
    // folders. An earlier process may have had the same id, so leftovers are removed first.
    root_ = fs::temp_directory_path() /
            ("tarn_data_folder_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(DataFolderTest, CreatesTheFolderAndNamesItsFiles) {
  const fs::path folder = root_ / "nested" / "tarn";
  std::string error;
  const auto taken = DataFolder::Take(folder, error);
  ASSERT_TRUE(taken) << error;
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(taken->Path(), folder);
  EXPECT_EQ(taken->PrefsFile(), folder / "prefs.json");
  EXPECT_TRUE(fs::exists(folder / "tarn.lock"));
}

TEST_F(DataFolderTest, RefusesWhatCannotBeAFolderNamingIt) {
  const fs::path file = root_ / "file";
  std::ofstream(file) << "not a folder";
  // The first path is itself a file; the second needs a folder inside that file, so creating it
  // must fail.
  const struct {
    fs::path folder;
    const char* problem;
  } cases[] = {
      {file, "is a file"},
      {file / "below", "cannot create the data folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.string());
    std::string error;
    EXPECT_FALSE(DataFolder::Take(c.folder, error));
    EXPECT_NE(error.find("'" + c.folder.string() + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
  EXPECT_TRUE(fs::is_regular_file(file));
}

// The lock lives as long as the object that holds it, moves included.
TEST_F(DataFolderTest, OneHolderAtATime) {
  std::string error;
  auto first = DataFolder::Take(root_, error);
  ASSERT_TRUE(first) << error;

  // This second attempt comes from the same process, so the lock has to hold between two objects
  // of one process and not just between processes.
  EXPECT_FALSE(DataFolder::Take(root_, error));
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
  EXPECT_NE(error.find((root_ / "tarn.lock").string()), std::string::npos) << error;

  DataFolder moved = std::move(*first);
  // Destroys the moved-from object, which must not release the lock that now belongs to the new
  // one.
  first.reset();
  EXPECT_FALSE(DataFolder::Take(root_, error));

  { DataFolder gone = std::move(moved); }
  EXPECT_TRUE(DataFolder::Take(root_, error)) << error;
}

}  // namespace
}  // namespace tarn
