/*
 * Checks that WithArticle puts "a" or "an" before a noun by its opening sound.
 */
#include "platform/core/Article.h"

#include <gtest/gtest.h>

namespace tarn::test {
namespace {

TEST(ArticleTest, AnGoesBeforeAVowelSound) {
  // UiRaycaster, unit and user start with a vowel letter but take "a", while update takes "an". An
  // empty noun still gives the article and its space.
  const struct {
    const char* noun;
    const char* withArticle;
  } cases[] = {
      {"AudioClip", "an AudioClip"},
      {"int", "an int"},
      {"Image", "an Image"},
      {"OnCreatedHandler", "an OnCreatedHandler"},
      {"EveryFrameHandler", "an EveryFrameHandler"},
      {"update", "an update"},
      {"UiRaycaster", "a UiRaycaster"},
      {"unit", "a unit"},
      {"user", "a user"},
      {"Rigidbody", "a Rigidbody"},
      {"float", "a float"},
      {"reference to Text", "a reference to Text"},
      {"", "a "},
  };
  for (const auto& c : cases) EXPECT_EQ(WithArticle(c.noun), c.withArticle);
}

}  // namespace
}  // namespace tarn::test
