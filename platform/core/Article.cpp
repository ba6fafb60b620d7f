/*
 * Chooses the article from a noun's first letters, ignoring case; only a leading u needs a look
 * beyond the first one.
 */
#include "platform/core/Article.h"

#include <cctype>

namespace tarn {

namespace {

// Only the noun is lowered, so the prefix must be given in lower case.
bool StartsLike(std::string_view noun, std::string_view prefix) {
  if (noun.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(noun[i])) != prefix[i]) return false;
  return true;
}

bool VowelSound(std::string_view noun) {
  if (noun.empty()) return false;
  switch (std::tolower(static_cast<unsigned char>(noun.front()))) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
      return true;
    case 'u':
      // "user" takes "a", "unknown" takes "an".
      return !StartsLike(noun, "ui") && !StartsLike(noun, "uni") && !StartsLike(noun, "use");
    default:
      return false;
  }
}

}  // namespace

std::string WithArticle(std::string_view noun) {
  return (VowelSound(noun) ? "an " : "a ") + std::string(noun);
}

}  // namespace tarn
