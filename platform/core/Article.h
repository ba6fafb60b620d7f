#pragma once
// Article: a noun with its indefinite article, for messages that name a kind or a type
// ("an AudioClip", "a Rigidbody", "an int").

#include <string>
#include <string_view>

namespace tarn {

/// "an" before a vowel sound, else "a". A leading u reads as "you" in "Ui", "uni-" and
/// "use-" ("a UiRaycaster"); digits and symbols take "a".
std::string WithArticle(std::string_view noun);

}  // namespace tarn
