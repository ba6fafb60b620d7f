#include "platform/content/JsonReader.h"

#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/QuotedText.h"

namespace tarn {

namespace {

// The reading position, shared between the iterator nlohmann advances and the
// builder, so that problems the builder finds can name their line and column.
struct Cursor {
  const char* at;
};

class CursorIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  explicit CursorIterator(Cursor& cursor) : cursor_(&cursor) {}
  explicit CursorIterator(const char* end) : end_(end) {}

  reference operator*() const { return *cursor_->at; }
  CursorIterator& operator++() {
    ++cursor_->at;
    return *this;
  }
  CursorIterator operator++(int) {
    CursorIterator before = *this;
    ++cursor_->at;
    return before;
  }
  friend bool operator==(const CursorIterator& a, const CursorIterator& b) {
    return a.Where() == b.Where();
  }

 private:
  const char* Where() const { return cursor_ != nullptr ? cursor_->at : end_; }

  Cursor* cursor_ = nullptr;
  const char* end_ = nullptr;
};

// nlohmann's messages start with "[json.exception.parse_error.101] "; authors need
// only the part after it. The bytes it echoes ("last read: ...") need not be UTF-8.
std::string WithoutPrefix(const std::string& what) {
  const auto close = what.find("] ");
  return Escaped(close == std::string::npos ? what : what.substr(close + 2));
}

std::string LineAndColumn(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Builds the document the way nlohmann's own DOM parser does, and also checks what it
// does not: the nesting depth and keys repeated within one object.
class DocumentBuilder {
 public:
  DocumentBuilder(Json& root, std::string_view text, const Cursor& cursor, const std::string& file,
                  ProblemList& problems)
      : root_(root), text_(text), cursor_(cursor), file_(file), problems_(problems) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool v) { return Value(v); }
  bool number_integer(Json::number_integer_t v) { return Value(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Value(v); }
  bool string(Json::string_t& v) { return Value(std::move(v)); }
  bool binary(Json::binary_t& v) { return Value(std::move(v)); }
  bool start_object(size_t) { return Open(Json::value_t::object); }
  bool start_array(size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& k) {
    auto& members = open_.back().value->get_ref<Json::object_t&>();
    auto [it, fresh] = members.try_emplace(std::move(k), nullptr);
    open_.back().key = &it->first;
    if (!fresh) {
      problems_.push_back(
          {file_, Path(open_.size()), "duplicate key " + Quoted(it->first) + " at " + KeyPlace()});
      it->second = nullptr;
    }
    element_ = &it->second;
    return true;
  }

  template <class Exception>
  bool parse_error(size_t position, const std::string& lastToken, const Exception& e) {
    // The parser takes a NUL byte for the end of the text: an error it meets once past one
    // is the NUL's.
    if (const size_t nul = text_.find('\0'); nul < position) {
      ReportNul(nul);
      return false;
    }
    std::string message = WithoutPrefix(e.what());
    // Syntax errors name their line and column; a number overflow does not.
    if (message.find(" at line ") == std::string::npos)
      message += " at " + LineAndColumn(text_, position - std::min(position, lastToken.size()));
    problems_.push_back({file_, "", "invalid JSON: " + message});
    return false;
  }

  // After a whole document: a NUL byte ended the text early, and what follows it is unread.
  bool EndsEarly() {
    const size_t nul = text_.find('\0');
    if (nul == std::string_view::npos) return false;
    ReportNul(nul);
    return true;
  }

 private:
  struct Level {
    Json* value;
    const std::string* key = nullptr;  // of the member being read, in an object
  };

  template <class V>
  bool Value(V&& v) {
    Place() = Json(std::forward<V>(v));
    return true;
  }

  // Where the next value goes; arrays grow by one for it.
  Json& Place() {
    if (open_.empty()) return root_;
    Json& top = *open_.back().value;
    if (top.is_array()) return top.get_ref<Json::array_t&>().emplace_back();
    return *element_;
  }

  bool Open(Json::value_t type) {
    if (open_.size() >= JsonReader::kMaxDepth) {
      std::string path = Path(open_.size());
      if (!open_.empty() && open_.back().value->is_array())
        AppendPathSegment(path, std::to_string(open_.back().value->size()));
      problems_.push_back({file_, std::move(path),
                           "lists and objects nest more than " +
                               std::to_string(JsonReader::kMaxDepth) + " levels deep at " +
                               LineAndColumn(text_, Offset() - 1)});
      return false;
    }
    Json& value = Place();
    value = Json(type);
    open_.push_back({&value});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  // The JSON path of the member or element being read in the first `levels` open
  // values (in an object, up to and including the key just read).
  std::string Path(size_t levels) const {
    std::string path;
    for (size_t i = 0; i < levels; ++i) {
      const Level& level = open_[i];
      if (level.value->is_array()) {
        if (i + 1 < levels) AppendPathSegment(path, std::to_string(level.value->size() - 1));
      } else if (level.key != nullptr) {
        AppendPathSegment(path, *level.key);
      }
    }
    return path;
  }

  void ReportNul(size_t offset) {
    problems_.push_back({file_, "", "invalid JSON: a NUL byte at " + LineAndColumn(text_, offset)});
  }

  size_t Offset() const { return static_cast<size_t>(cursor_.at - text_.data()); }

  // The key's opening quote: the cursor stands just past its closing one.
  std::string KeyPlace() const {
    size_t at = Offset() >= 2 ? Offset() - 2 : 0;
    while (at > 0) {
      if (text_[at] == '"') {
        size_t backslashes = 0;
        while (at > backslashes && text_[at - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) break;
      }
      --at;
    }
    return LineAndColumn(text_, at);
  }

  Json& root_;
  std::string_view text_;
  const Cursor& cursor_;
  const std::string& file_;
  ProblemList& problems_;
  std::vector<Level> open_;
  Json* element_ = nullptr;
};

}  // namespace

bool JsonReader::Parse(std::string_view text, const std::string& file, Json& out,
                       ProblemList& problems) {
  Cursor cursor{text.data()};
  DocumentBuilder builder(out, text, cursor, file, problems);
  try {
    return Json::sax_parse(CursorIterator(cursor), CursorIterator(text.data() + text.size()),
                           &builder) &&
           !builder.EndsEarly();
  } catch (const Json::exception& e) {
    problems.push_back({file, "", "invalid JSON: " + WithoutPrefix(e.what())});
    return false;
  }
}

}  // namespace tarn
