/*
 * Declares the chapter list as a field and attaches a check that turns each malformed chapter into
 * one message. Chapters are judged one at a time, so overlaps and gaps between them are not
 * reported.
 */
#include "level/data/ChaptersData.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(ChaptersData) {
  kind.Field("chapters", &ChaptersData::chapters).Check<&ChaptersData::ChapterProblems>("chapters");
}

std::vector<std::string> ChaptersData::ChapterProblems() const {
  std::vector<std::string> problems;
  for (size_t i = 0; i < chapters.size(); ++i) {
    const Chapter& c = chapters[i];
    const std::string which = "chapter " + std::to_string(i) + " (\"" + c.name + "\")";
    // A chapter gets one message at most: start -1 with end -3 reports only the start. Equal
    // indexes pass, as a chapter of one level.
    if (c.startLevelIndex < 0)
      problems.push_back(which + " starts at level index " + std::to_string(c.startLevelIndex) +
                         "; indexes are 0 or more");
    else if (c.endLevelIndex < c.startLevelIndex)
      problems.push_back(which + " ends at level index " + std::to_string(c.endLevelIndex) +
                         ", before it starts at " + std::to_string(c.startLevelIndex));
  }
  return problems;
}

}  // namespace tarn
