/*
 * Turns the level index kept in the preference store into a scene name, a chapter or the next
 * level. LoadData copies the stored index into _currentLevel; GetCurrentLevelName and
 * GetCurrentChapter work from that copy alone, so a call that loads must come before them. Methods
 * that change the index write the copy and the store together, which keeps the two in step.
 */
#include "level/data/LevelsData.h"

#include "level/persistence/PlayerPreferences.h"
#include "platform/content/Content.h"
#include "platform/core/DecodeContext.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/core/QuotedText.h"
#include "platform/core/RefusedFields.h"

namespace tarn {

TARN_DEFINE_KIND(LevelsData) {
  kind.Field("chaptersData", &LevelsData::chaptersData)
      .Field("levels", &LevelsData::levels)
      .Check<&LevelsData::LevelsProblem>("levels");
}

std::string LevelsData::LevelsProblem() const {
  return levels.empty() ? "a LevelsData needs at least one level" : std::string();
}

void LevelsData::CheckFields(DecodeContext& ctx, const RefusedFields& refused) {
  if (refused.Has("levels")) return;
  PathSegment at(ctx, "levels");
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string scene = "Level" + std::to_string(i + 1);
    // A context without content cannot tell; only a known miss is a problem.
    if (ctx.SceneListed(scene) != false) continue;
    // Lives for one pass of the loop, so each problem is reported under its own item of the list.
    PathSegment item(ctx, i);
    ctx.Problem("level index " + std::to_string(i) + " is the scene " + Quoted(scene) +
                ", which is not in the build list");
  }
}

void LevelsData::LoadData() {
  _currentLevel = PlayerPreferences::GetLastLevelIndex(GetEngine().Prefs());
}

int LevelsData::GetCurrentLevelIndex() {
  LoadData();
  return _currentLevel;
}

int LevelsData::GetPlayableLevelIndex(const std::string& object, const std::string& component) {
  LoadData();
  Engine& engine = GetEngine();
  const Content* content = engine.GetContent();
  // Taken after LoadData, which it depends on, and before the reset below, so the error names the
  // scene that failed.
  const std::string scene = GetCurrentLevelName();
  std::string missing;
  if (_currentLevel < 0 || static_cast<size_t>(_currentLevel) >= levels.size())
    missing = "is not a level of " + DebugName();
  else if (content != nullptr && !content->HasScene(scene))
    missing = "is not in the build list";
  if (missing.empty()) return _currentLevel;
  const int stored = _currentLevel;
  // Reset before the message is built: its second GetCurrentLevelName must already give "Level1".
  _currentLevel = 0;
  // The first level is stored too, so that the progress shown and the next increase follow
  // the level played.
  engine.GetLog().Error("Level scene " + Quoted(scene) + " (stored level index " +
                            std::to_string(stored) + ") " + missing + "; loading " +
                            GetCurrentLevelName() + " and storing level index 0",
                        object, component);
  PlayerPreferences::SetLastLevelIndex(engine.Prefs(), 0);
  return 0;
}

void LevelsData::IncreaseLevel() {
  LoadData();
  // Checked before adding so a corrupt stored index cannot overflow.
  const bool wraps = _currentLevel < 0 || static_cast<size_t>(_currentLevel) + 1 >= levels.size();
  // With 3 levels, index 1 moves to 2, while 2, -1 and 7 all go to 0.
  _currentLevel = wraps ? 0 : _currentLevel + 1;
  PlayerPreferences::SetLastLevelIndex(GetEngine().Prefs(), _currentLevel);
}

std::string LevelsData::GetCurrentLevelName() const {
  // Widened before adding, since the cached index may be unchecked and INT_MAX + 1 would overflow
  // an int.
  return "Level" + std::to_string(static_cast<long long>(_currentLevel) + 1);
}

const Chapter* LevelsData::GetCurrentChapter() const {
  const ChaptersData* data = chaptersData.Get();
  if (data == nullptr) return nullptr;
  // Where chapters overlap the earlier entry wins: with 0 to 4 and 4 to 9, index 4 gives the
  // first.
  for (const Chapter& chapter : data->chapters)
    if (chapter.startLevelIndex <= _currentLevel && _currentLevel <= chapter.endLevelIndex)
      return &chapter;
  return nullptr;
}

}  // namespace tarn
