#include "app/PlayOptions.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

std::optional<PlayOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string e;
  auto o = ParsePlayOptions(args, e);
  if (error != nullptr) *error = e;
  return o;
}

TEST(PlayOptions, DefaultsLeaveHeadlessValuesToTheRunner) {
  auto o = Parse({});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->content, "content");
  EXPECT_TRUE(o->scene.empty());
  EXPECT_FALSE(o->frames);
  EXPECT_FALSE(o->dt);
  EXPECT_EQ(o->seed, 0u);
  EXPECT_FALSE(o->check);
}

TEST(PlayOptions, ReadsEveryOption) {
  auto o =
      Parse({"--content", "c", "--scene", "Level2", "--frames", "12", "--dt", "0.02", "--seed", "7",
             "--screen", "640x480", "--data-dir", "d", "--trace", "-", "--check", "--headless"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->content, "c");
  EXPECT_EQ(o->scene, "Level2");
  EXPECT_EQ(o->frames, 12u);
  EXPECT_DOUBLE_EQ(*o->dt, 0.02);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->screen, (std::pair<int, int>(640, 480)));
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_EQ(o->trace, "-");
  EXPECT_TRUE(o->check);
  EXPECT_TRUE(o->headless);
}

TEST(PlayOptions, RejectsBadValuesNamingTheOption) {
  const struct {
    std::vector<std::string> args;
    const char* mention;
  } cases[] = {
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "1e3"}, "--frames"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "nan"}, "--dt"},
      {{"--dt", "2"}, "--dt"},
      {{"--seed", "x"}, "--seed"},
      {{"--screen", "0x10"}, "--screen"},
      {{"--screen", "640"}, "--screen"},
      {{"--scene"}, "--scene"},
      {{"--what"}, "--what"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error)) << c.args.front();
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tarn
