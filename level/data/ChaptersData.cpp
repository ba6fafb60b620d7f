#include "level/data/ChaptersData.h"

#include "platform/core/DecodeContext.h"
#include "platform/core/KindBuilder.h"
#include "platform/core/QuotedText.h"
#include "platform/core/RefusedFields.h"

namespace tarn {

TARN_DEFINE_KIND(ChaptersData) {
  kind.Field("chapters", &ChaptersData::chapters).Check<&ChaptersData::ChapterProblems>("chapters");
}

std::vector<std::string> ChaptersData::ChapterProblems() const {
  std::vector<std::string> problems;
  for (size_t i = 0; i < chapters.size(); ++i) {
    const Chapter& c = chapters[i];
    if (c.refused.Has("startLevelIndex")) continue;
    const std::string which = "chapter " + std::to_string(i) + " (" + Quoted(c.name) + ")";
    if (c.startLevelIndex < 0)
      problems.push_back(which + " starts at level index " + std::to_string(c.startLevelIndex) +
                         "; indexes are 0 or more");
    else if (!c.refused.Has("endLevelIndex") && c.endLevelIndex < c.startLevelIndex)
      problems.push_back(which + " ends at level index " + std::to_string(c.endLevelIndex) +
                         ", before it starts at " + std::to_string(c.startLevelIndex));
  }
  return problems;
}

void ChaptersData::CheckFields(DecodeContext& ctx, const RefusedFields& refused) {
  // A refused chapter refuses the list, which passes over the check above; the other
  // chapters, and the fields of that one that were read, are still judged.
  if (!refused.Has("chapters")) return;
  PathSegment at(ctx, "chapters");
  for (std::string& problem : ChapterProblems()) ctx.Problem(std::move(problem));
}

}  // namespace tarn
