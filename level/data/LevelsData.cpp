/*
 * Tracks the player's place in the level list by caching the stored index in _currentLevel.
 * Reading the index or advancing reloads the cache first, while the name and chapter lookups use
 * whatever was loaded last, so a loading call has to come before them.
 */
#include "level/data/LevelsData.h"

#include "level/persistence/PlayerPreferences.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(LevelsData) {
  kind.Field("chaptersData", &LevelsData::chaptersData)
      .Field("levels", &LevelsData::levels)
      .Check<&LevelsData::LevelsProblem>("levels");
}

std::string LevelsData::LevelsProblem() const {
  return levels.empty() ? "a LevelsData needs at least one level" : std::string();
}

void LevelsData::LoadData() {
  _currentLevel = PlayerPreferences::GetLastLevelIndex(GetEngine().Prefs());
}

int LevelsData::GetCurrentLevelIndex() {
  LoadData();
  return _currentLevel;
}

void LevelsData::IncreaseLevel() {
  LoadData();
  // Checked before adding so a corrupt stored index cannot overflow.
  const bool wraps = _currentLevel < 0 || static_cast<size_t>(_currentLevel) + 1 >= levels.size();
  // With 3 levels, 1 becomes 2 and 2 wraps to 0; a stored -4 or 9 also gives 0, as does an empty
  // list.
  _currentLevel = wraps ? 0 : _currentLevel + 1;
  PlayerPreferences::SetLastLevelIndex(GetEngine().Prefs(), _currentLevel);
}

std::string LevelsData::GetCurrentLevelName() const {
  // Widened before adding 1, so the largest int does not overflow.
  return "Level" + std::to_string(static_cast<long long>(_currentLevel) + 1);
}

const Chapter* LevelsData::GetCurrentChapter() const {
  const ChaptersData* data = chaptersData.Get();
  if (data == nullptr) return nullptr;
  for (const Chapter& chapter : data->chapters)
    if (chapter.startLevelIndex <= _currentLevel && _currentLevel <= chapter.endLevelIndex)
      return &chapter;
  return nullptr;
}

}  // namespace tarn
