/*
 * Turns scripted input text, one JSON record per line, into input events by frame, and writes
 * events back in the same form. Parse first reads lines into records; once the touch-screen answer
 * is known, it turns taps and swipes into presses and lifts, sorts by frame and checks how presses
 * and lifts pair up. Problems go into the caller's list instead of stopping the parse, so accepted
 * entries come back even when other lines were refused. A swipe's moves are computed from its
 * glide when a frame is asked for. Play feeds each frame's entries to the engine's input.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "platform/content/JsonReader.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/Json.h"
#include "platform/core/QuotedText.h"
#include "platform/core/RegularFile.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

namespace tarn {

namespace {

// The position of a name is its TouchPhase value: PhaseNamed casts the index to the enum and Line
// casts the enum to the index. "stationary" must keep its place although no record may give it, or
// "ended" would no longer be 3.
constexpr std::string_view kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
// Finger ids run from 0 to this, inclusive. The per-device tables have kMaxFinger + 2 = 33 slots:
// 32 fingers, and slot 32 for the mouse.
constexpr int kMaxFinger = 31;
constexpr double kMaxPressure = 1000.0;

// A whole number above 2^53 no longer reads back as itself once printed as digits.
constexpr double kExactWhole = 9007199254740992.0;

// A JSON number with a fraction or an exponent that is whole (12.0, 1e3), or none.
std::optional<int64_t> WholeFloat(const Json& value) {
  if (!value.is_number_float()) return std::nullopt;
  const double d = value.get<double>();
  // The limit also keeps the cast below inside the range of int64_t. 12.5 fails the floor test;
  // 1e3 passes and gives 1000.
  if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > kExactWhole) return std::nullopt;
  return static_cast<int64_t>(d);
}

// The text of a value for a message, cut so that a long string or a nested object cannot swamp the
// line.
std::string Shown(const Json& value) {
  // The reader keeps 1e3 as 1000.0, which the author never wrote.
  std::string text = WholeFloat(value) ? std::to_string(*WholeFloat(value)) : value.dump();
  // 37 characters and the three dots make exactly the 40 allowed.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// The fields of one record. Every problem is kept; a field that has one reads as empty,
// so the record is dropped but the rest of the line is still checked.
class Fields {
 public:
  // Keeps references to the object and the problem list, so both must outlive this reader.
  Fields(const Json& object, size_t line, InputProblemList& problems)
      : object_(object), line_(line), problems_(problems) {}

  // Once false, ok_ never turns true again: one bad field condemns the record, however many good
  // ones follow.
  void Fail(std::string message) {
    problems_.push_back({line_, std::move(message)});
    ok_ = false;
  }
  bool Ok() const { return ok_; }
  bool Has(const char* key) const { return object_.contains(key); }

  // Marks the key as known even when it is absent or its value turns out bad, so that
  // RejectUnknown doesn't report it a second time. The pointer leads into the JSON object; null
  // means absent, which is a problem only for a required field.
  const Json* Get(const char* key, bool required) {
    used_.insert(key);
    const auto it = object_.find(key);
    if (it == object_.end()) {
      if (required) Fail(std::string("\"") + key + "\": missing");
      return nullptr;
    }
    return &*it;
  }
  // Both bounds are allowed values. `unit` is text put after the upper bound in the message, as in
  // "from 0 to 90 (degrees)".
  std::optional<double> Number(const char* key, double min, double max, const char* unit,
                               bool required = true) {
    const Json* v = Get(key, required);
    if (v == nullptr) return std::nullopt;
    if (v->is_number()) {
      const double d = v->get<double>();
      if (std::isfinite(d) && d >= min && d <= max) return d;
    }
    Fail(std::string("\"") + key + "\": expected a number from " + Text(min) + " to " + Text(max) +
         unit + ", got " + Shown(*v));
    return std::nullopt;
  }
  // Takes only numbers written as plain digits. A whole value written as 12.0 is refused as well,
  // but with a hint on how to write it.
  std::optional<uint64_t> Whole(const char* key, uint64_t min, uint64_t max, const char* what,
                                bool required = true) {
    const Json* v = Get(key, required);
    if (v == nullptr) return std::nullopt;
    // JSON's -0 reads as a signed zero: it is 0 all the same.
    const bool zero = v->is_number_integer() && v->get<int64_t>() == 0;
    // Negative integers are not stored as unsigned and stop here; the one signed value let through
    // is zero, which reads as 0u.
    if ((v->is_number_unsigned() || zero) && v->get<uint64_t>() >= min && v->get<uint64_t>() <= max)
      return v->get<uint64_t>();
    // Only decides whether the hint is added. With a range of 0 to 31, 12.0 is told to be written
    // as 12, while 1e3 gets the plain range message, since rewriting it as 1000 would not help.
    const auto whole = WholeFloat(*v);
    const bool inRange = whole && *whole >= 0 && static_cast<uint64_t>(*whole) >= min &&
                         static_cast<uint64_t>(*whole) <= max;
    Fail(std::string("\"") + key + "\": expected " + what + " (a whole number from " +
         std::to_string(min) + " to " + std::to_string(max) + "), got " + Shown(*v) +
         (inRange ? " written with a fraction or an exponent: write it as " + Shown(*v) : ""));
    return std::nullopt;
  }
  std::optional<bool> Bool(const char* key, bool required = true) {
    const Json* v = Get(key, required);
    if (v == nullptr) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    Fail(std::string("\"") + key + "\": expected true or false, got " + Shown(*v));
    return std::nullopt;
  }
  std::optional<std::string> String(const char* key) {
    const Json* v = Get(key, true);
    if (v == nullptr) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    Fail(std::string("\"") + key + "\": expected a string, got " + Shown(*v));
    return std::nullopt;
  }
  // Needs exactly two numbers; [1, 2, 3] is refused as a whole.
  std::optional<Vector2> Point(const char* key, bool required = true) {
    const Json* v = Get(key, required);
    if (v == nullptr) return std::nullopt;
    if (v->is_array() && v->size() == 2 && IsPixel((*v)[0]) && IsPixel((*v)[1]))
      return Vector2{(*v)[0].get<float>(), (*v)[1].get<float>()};
    Fail(std::string("\"") + key + "\": expected [x, y] in pixels from " +
         Text(-InputScript::kMaxPixels) + " to " + Text(InputScript::kMaxPixels) + ", got " +
         Shown(*v));
    return std::nullopt;
  }
  /// "x" and "y" as pixels.
  std::optional<Vector2> Position(bool required = true) {
    // Both coordinates are read before either is tested, so a record that lacks both reports both.
    const auto x =
        Number("x", -InputScript::kMaxPixels, InputScript::kMaxPixels, " (pixels)", required);
    const auto y =
        Number("y", -InputScript::kMaxPixels, InputScript::kMaxPixels, " (pixels)", required);
    if (!x || !y) return std::nullopt;
    return Vector2{static_cast<float>(*x), static_cast<float>(*y)};
  }
  // Compares the object's keys with those asked for through Get, so it must run after the record's
  // own reader. A field guarded by Has alone counts as unknown until it is read.
  void RejectUnknown(std::string_view kind) {
    for (const auto& [key, value] : object_.items())
      if (!used_.contains(key))
        Fail(Quoted(key) + ": unknown field of a " + std::string(kind) + " record");
  }

 private:
  static bool IsPixel(const Json& v) {
    // The range is checked as a double, before Point narrows the value to float.
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::abs(v.get<double>()) <= InputScript::kMaxPixels;
  }
  // A stream drops trailing zeros, so a limit shows as 90 where std::to_string would give
  // 90.000000.
  static std::string Text(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
  }

  const Json& object_;
  size_t line_;
  InputProblemList& problems_;
  std::set<std::string, std::less<>> used_;
  bool ok_ = true;
};

// A line as written, before taps and swipes know which device they become.
struct Record {
  enum class Kind { Event, Tap, Swipe };
  Kind kind = Kind::Event;
  // Frame and line are filled in by Parse, not by the readers of the single kinds.
  uint64_t frame = 0;
  size_t line = 0;
  InputEvent event;  // Event
  int finger = 0;    // Tap, Swipe
  Vector2 from;      // Tap: the point
  Vector2 to;
  // Frames from press to lift. 0 puts both in one frame.
  uint64_t frames = 1;
};

// A frame's delta, checked as --dt is: the engine steps in float, and a delta that becomes 0
// there would stop the clock.
std::optional<double> ReadSeconds(Fields& f) {
  const Json* v = f.Get("dt", true);
  if (v == nullptr) return std::nullopt;
  if (v->is_number()) {
    const double d = v->get<double>();
    // The last test catches values such as 1e-50, which is above 0 as a double but becomes 0 as a
    // float.
    if (std::isfinite(d) && d > 0.0 && d <= 1.0 && static_cast<float>(d) > 0.0f) return d;
  }
  f.Fail("\"dt\": expected seconds greater than 0 and at most 1 (and above 0 as a float), got " +
         Shown(*v));
  return std::nullopt;
}

// -1 for a name that is no phase a record may give.
int PhaseNamed(const std::string& name) {
  for (size_t i = 0; i < std::size(kPhases); ++i)
    if (kPhases[i] == name && static_cast<TouchPhase>(i) != TouchPhase::Stationary)
      return static_cast<int>(i);
  return -1;
}

// Reads its fields before giving up on a missing one, so that one pass reports what is wrong with
// them. A bad optional field doesn't empty the result here: it falls back to 0 and the record is
// dropped in Parse, because Ok() is then false.
std::optional<Record> ReadTouch(Fields& f) {
  TouchEvent e;
  const auto finger = f.Whole("finger", 0, kMaxFinger, "a finger");
  const auto phaseName = f.String("phase");
  const int phase = phaseName ? PhaseNamed(*phaseName) : -1;
  if (phaseName && phase < 0)
    f.Fail("\"phase\": expected \"began\", \"moved\", \"ended\" or \"canceled\", got \"" +
           *phaseName + "\"");
  const auto position = f.Position();
  if (f.Has("raw")) e.rawPosition = f.Point("raw");
  if (f.Has("type"))
    e.type = static_cast<TouchType>(f.Whole("type", 0, 2, "a touch type").value_or(0));
  // Leaves `out` at the TouchEvent default when the key is absent. Line omits fields equal to
  // those defaults, so the two sides must agree on them.
  const auto optional = [&f](const char* key, float& out, double min, double max,
                             const char* unit) {
    if (f.Has(key)) out = static_cast<float>(f.Number(key, min, max, unit).value_or(0.0));
  };
  optional("pressure", e.pressure, 0.0, kMaxPressure, "");
  optional("maxPressure", e.maximumPossiblePressure, 0.0, kMaxPressure, "");
  optional("radius", e.radius, 0.0, InputScript::kMaxPixels, " (pixels)");
  optional("radiusVariance", e.radiusVariance, 0.0, InputScript::kMaxPixels, " (pixels)");
  optional("altitude", e.altitudeAngle, 0.0, 90.0, " (degrees)");
  optional("azimuth", e.azimuthAngle, 0.0, 360.0, " (degrees)");
  if (!finger || phase < 0 || !position) return std::nullopt;
  e.finger = static_cast<int>(*finger);
  e.phase = static_cast<TouchPhase>(phase);
  e.position = *position;
  Record r;
  r.event = e;
  return r;
}

// A move and a button change are independent halves, and either may stand alone. Within a half
// both fields are needed: "x" without "y" is reported as a missing "y".
std::optional<Record> ReadMouse(Fields& f) {
  MouseEvent e;
  if (f.Has("x") || f.Has("y")) e.position = f.Position();
  if (f.Has("button") || f.Has("down")) {
    const auto button = f.Whole("button", 0, 2, "a mouse button");
    const auto down = f.Bool("down");
    if (!button || !down) return std::nullopt;
    e.button = static_cast<int>(*button);
    e.down = *down;
  }
  // Reached by a record with neither half. It would otherwise become an event that changes
  // nothing.
  if (!f.Has("x") && !f.Has("y") && !f.Has("button") && !f.Has("down"))
    f.Fail("a mouse record needs \"x\" and \"y\", or \"button\" and \"down\", or both");
  Record r;
  r.event = e;
  return r;
}

std::optional<Record> ReadKey(Fields& f) {
  const auto name = f.String("key");
  const auto down = f.Bool("down");
  std::optional<int> key;
  if (name) {
    key = KeyNames::Index(*name);
    if (!key) f.Fail("\"key\": unknown key \"" + *name + "\"");
  }
  if (!key || !down) return std::nullopt;
  Record r;
  r.event = KeyEvent{*key, *down};
  return r;
}

std::optional<Record> ReadJoystick(Fields& f) {
  const auto x = f.Number("x", -1.0, 1.0, "");
  const auto y = f.Number("y", -1.0, 1.0, "");
  if (!x || !y) return std::nullopt;
  Record r;
  r.event = JoystickEvent{{static_cast<float>(*x), static_cast<float>(*y)}};
  return r;
}

// Reads a tap ("x" and "y") or a swipe ("from" and "to"). Finger and frames may be left out:
// finger 0, and 6 frames for a swipe or 1 for a tap.
std::optional<Record> ReadGesture(Fields& f, bool swipe) {
  Record r;
  r.kind = swipe ? Record::Kind::Swipe : Record::Kind::Tap;
  const auto finger = f.Whole("finger", 0, kMaxFinger, "a finger", false);
  // A tap may last 0 frames, pressing and lifting in the same frame. A swipe needs at least 1,
  // which also keeps Glide::At from dividing by zero.
  const auto frames =
      f.Whole("frames", swipe ? 1 : 0, InputScript::kMaxGestureFrames, "a number of frames", false);
  std::optional<Vector2> from;
  std::optional<Vector2> to;
  if (swipe) {
    from = f.Point("from");
    to = f.Point("to");
  } else {
    // A tap lifts where it went down, so Parse can treat both gestures alike.
    from = to = f.Position();
  }
  if (!from || !to) return std::nullopt;
  r.finger = static_cast<int>(finger.value_or(0));
  r.frames = frames.value_or(swipe ? 6 : 1);
  r.from = *from;
  r.to = *to;
  return r;
}

// Fingers, mouse buttons and keys must go down before they come up, and not twice; a
// tap or a swipe holds its finger or button until its own lift.
class PressCheck {
 public:
  // Keeps what is down between calls, so entries must be given in frame order and, within a frame,
  // in the order they will play.
  explicit PressCheck(InputProblemList& problems) : problems_(problems) {}

  /// `hold`: for a press by a tap or a swipe, what holds it ("swipe") and until when.
  bool Check(const InputScript::Entry& e, const char* hold = nullptr, uint64_t until = 0) {
    if (const auto* t = std::get_if<TouchEvent>(&e.event)) {
      // A move needs a finger that is down, but changes nothing in the table. Ended and Canceled
      // below both count as lifts.
      if (t->phase == TouchPhase::Moved) {
        if (down_.contains(FingerName(t->finger))) return true;
        return Fail(e.line,
                    FingerName(t->finger) + " is not down at frame " + std::to_string(e.frame));
      }
      return Step(FingerName(t->finger), t->phase == TouchPhase::Began, e, hold, until);
    }
    if (const auto* m = std::get_if<MouseEvent>(&e.event)) {
      // A pure mouse move is allowed whether or not a button is down.
      if (!m->button) return true;
      return Step("mouse button " + std::to_string(*m->button), m->down, e, hold, until);
    }
    if (const auto* k = std::get_if<KeyEvent>(&e.event))
      return Step("key \"" + std::string(KeyNames::Name(k->key)) + "\"", k->down, e, hold, until);
    return true;
  }

 private:
  // Who pressed a finger, button or key. `hold` stays null for a press written as a plain event,
  // which a lift on any line may then end.
  struct Press {
    size_t line = 0;
    const char* hold = nullptr;
    uint64_t until = 0;
  };

  static std::string FingerName(int finger) { return "finger " + std::to_string(finger); }

  bool Fail(size_t line, std::string message) {
    problems_.push_back({line, std::move(message)});
    return false;
  }

  // Presses or lifts the thing called `what`. The name is both the table's key and the start of
  // the messages, so it must tell devices apart: "finger 0" and "mouse button 0" never collide. A
  // refused step leaves the table as it was.
  bool Step(const std::string& what, bool press, const InputScript::Entry& e, const char* hold,
            uint64_t until) {
    const auto it = down_.find(what);
    if (press) {
      if (it != down_.end())
        return Fail(e.line,
                    what + " is already down (since line " + std::to_string(it->second.line) + ")");
      down_[what] = {e.line, hold, until};
      return true;
    }
    if (it == down_.end())
      return Fail(e.line, what + " is not down at frame " + std::to_string(e.frame));
    // A swipe of 6 frames pressed at frame 10 holds until 16: another line's lift at frame 12 is
    // refused, while the swipe's own lift passes because it carries the same line number.
    if (it->second.hold != nullptr && it->second.line != e.line && e.frame < it->second.until)
      return Fail(e.line, what + " is held by the " + it->second.hold + " of line " +
                              std::to_string(it->second.line) + " until frame " +
                              std::to_string(it->second.until));
    down_.erase(it);
    return true;
  }

  InputProblemList& problems_;
  std::map<std::string, Press> down_;
};

std::string JsonProblem(const Problem& p) {
  std::string message = p.message;
  // Each line is parsed alone; its own line number is the one that counts.
  if (const auto at = message.find("line 1, column "); at != std::string::npos)
    message.replace(at, 15, "column ");
  return p.path.empty() ? message : p.path + ": " + message;
}

}  // namespace

// New problems are added to those the caller already has in the list, and the whole list is then
// sorted by line.
InputScript InputScript::Parse(std::string_view text, InputProblemList& problems) {
  std::vector<Record> records;
  std::optional<std::pair<bool, size_t>> device;        // the answer and its line
  std::map<uint64_t, std::pair<double, size_t>> times;  // the delta and its line, by frame
  // Stands in for a device line that is not there. It is set by a touch record even when that
  // record is refused for a bad field.
  bool anyTouch = false;
  // Lines with a repeated key: not played, but they hold what the reader's kept value
  // (the last) says, so that the lines after them are judged against that.
  std::set<size_t> judgedOnly;
  size_t lineNo = 0;
  // `<=` gives text without a final newline its last line; `start` then moves past the end and
  // stops the loop. Text that does end in a newline yields one more, empty line, which is skipped.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    // Files with CRLF line ends leave a carriage return behind after the split at the newline.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A byte-order mark may open the file, before a record or a comment alike.
    if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    Json json;
    ProblemList jsonProblems;
    const bool parsed = JsonReader::Parse(line, "", json, jsonProblems);
    for (const Problem& p : jsonProblems) problems.push_back({lineNo, JsonProblem(p)});
    if (!parsed) continue;
    // A repeated key is a problem of its own; the line's fields are still checked.
    const bool clean = jsonProblems.empty();
    if (!json.is_object()) {
      problems.push_back({lineNo, "expected a JSON object, got " + Shown(json)});
      continue;
    }
    Fields f(json, lineNo, problems);
    const auto kind = f.String("kind");
    // Without a kind there is no telling which fields belong, so nothing more of the line is
    // checked.
    if (!kind) continue;
    if (*kind == "device") {
      const auto touch = f.Bool("touch");
      f.RejectUnknown("device");
      if (device) {
        f.Fail("a second device line (the first is line " + std::to_string(device->second) + ")");
      } else if (touch && f.Ok() && clean) {
        // Only a line free of problems counts as the device line. After a faulty one, a later good
        // line is accepted as the first.
        device = {*touch, lineNo};
      }
      continue;
    }
    // Read before the kind is looked at, as every kind but "device" needs it; this also marks
    // "frame" as known for RejectUnknown.
    const auto frame = f.Whole("frame", 1, kMaxFrame, "a frame");
    if (*kind == "time") {
      const auto seconds = ReadSeconds(f);
      f.RejectUnknown("time");
      if (!frame) continue;
      if (const auto it = times.find(*frame); it != times.end()) {
        f.Fail("a second time record for frame " + std::to_string(*frame) + " (the first is line " +
               std::to_string(it->second.second) + ")");
      } else if (seconds && f.Ok() && clean) {
        times[*frame] = {*seconds, lineNo};
      }
      continue;
    }
    std::optional<Record> record;
    if (*kind == "touch") {
      anyTouch = true;
      record = ReadTouch(f);
    } else if (*kind == "mouse") {
      record = ReadMouse(f);
    } else if (*kind == "key") {
      record = ReadKey(f);
    } else if (*kind == "joystick") {
      record = ReadJoystick(f);
    } else if (*kind == "tap" || *kind == "swipe") {
      record = ReadGesture(f, *kind == "swipe");
    } else {
      f.Fail("\"kind\": unknown record kind \"" + *kind +
             "\" (expected device, touch, mouse, key, joystick, tap, swipe or time)");
      // Skips RejectUnknown: with an unknown kind, each field would be reported on top of the real
      // problem.
      continue;
    }
    f.RejectUnknown(*kind);
    // An unknown field is enough to drop the record, which is why RejectUnknown has to run before
    // this test.
    if (!frame || !record || !f.Ok()) continue;
    if (!clean) judgedOnly.insert(lineNo);
    record->frame = *frame;
    record->line = lineNo;
    records.push_back(*record);
  }

  InputScript script;
  for (const auto& [frame, timed] : times) script.frameTimes_[frame] = timed.first;
  // The device line wins. Without one, a single touch record makes it a touch screen; a file of
  // taps and swipes alone is played with the mouse.
  script.touchScreen_ = device ? device->first : anyTouch;
  const bool touch = script.touchScreen_;
  // A tap or a swipe presses at its frame and lifts `frames` later, a finger on a touch
  // screen, else the left mouse button; a swipe moves in between (its glide).
  struct Pending {
    // An entry with what the press check needs. Only the press of a tap or swipe sets `hold` and
    // `until`, and only that of a swipe with moves sets `glide`, an index into `glides`.
    Entry entry;
    const char* hold = nullptr;
    uint64_t until = 0;
    int glide = -1;
  };
  std::vector<Pending> pending;
  std::vector<Glide> glides;
  // With the mouse, the record's finger is ignored and the button event carries the position too,
  // so the pointer arrives and presses in one event.
  const auto press = [touch](const Record& r, Vector2 at, TouchPhase phase) -> InputEvent {
    if (touch) {
      TouchEvent e;
      e.finger = r.finger;
      e.phase = phase;
      e.position = at;
      return e;
    }
    return MouseEvent{at, 0, phase == TouchPhase::Began};
  };
  for (const Record& r : records) {
    if (r.kind != Record::Kind::Event) {
      const bool swipe = r.kind == Record::Kind::Swipe;
      int glide = -1;
      // A swipe at frame 10 over 6 frames presses at 10, moves in 11 to 15 and lifts at 16. With 1
      // frame nothing lies in between, so it gets no glide.
      if (swipe && r.frames > 1) {
        glide = static_cast<int>(glides.size());
        glides.push_back({r.frame, r.frames, r.line, touch, r.finger, r.from, r.to});
      }
      // The press is queued before the lift. For a tap of 0 frames both have the same frame and
      // line, and this order alone puts them right.
      pending.push_back({{r.frame, r.line, press(r, r.from, TouchPhase::Began)},
                         swipe ? "swipe" : "tap",
                         r.frame + r.frames,
                         glide});
      pending.push_back({{r.frame + r.frames, r.line, press(r, r.to, TouchPhase::Ended)}});
    } else if (std::holds_alternative<TouchEvent>(r.event) && !touch) {
      // `device` has a value here: without a device line, the touch record itself would have made
      // `touch` true.
      problems.push_back({r.line, "a touch record, but the device line (line " +
                                      std::to_string(device->second) +
                                      ") says there is no touch screen"});
    } else {
      pending.push_back({{r.frame, r.line, r.event}});
    }
  }
  // Must be stable: entries of one frame play in the order of their lines, and a press stays ahead
  // of its own lift in the same frame.
  std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
    return a.entry.frame < b.entry.frame;
  });
  PressCheck presses(problems);
  script.glides_.resize(kMaxFinger + 2);
  std::set<size_t> refused;  // taps and swipes whose press was refused
  for (const Pending& p : pending) {
    // A refused press lifts nothing: the lines after it are judged as if it were not there.
    if (refused.contains(p.entry.line)) continue;
    if (!presses.Check(p.entry, p.hold, p.until)) {
      if (p.hold != nullptr) refused.insert(p.entry.line);
      continue;
    }
    // Comes after the check on purpose: the line's press or lift has already changed what is down
    // for later lines, but it is not played.
    if (judgedOnly.contains(p.entry.line)) continue;
    script.entries_.push_back(p.entry);
    // A swipe whose press was refused makes no moves.
    if (p.glide < 0) continue;
    const Glide& g = glides[static_cast<size_t>(p.glide)];
    // Each slot ends up sorted by start, since `pending` is sorted by frame, and its glides don't
    // overlap, since a press is refused while the same finger or button is held. ForEachAt's
    // search relies on both.
    script.glides_[static_cast<size_t>(g.touch ? g.finger : kMaxFinger + 1)].push_back(g);
  }
  // The press check adds its problems after those of the reading pass and in frame order. Stable,
  // so that several problems of one line keep the order they were found in.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const InputProblem& a, const InputProblem& b) { return a.line < b.line; });
  return script;
}

InputScript InputScript::Load(const std::string& path, InputProblemList& problems) {
  std::string text;
  if (const std::string why = RegularFile::Read(path, kMaxFileBytes, text); !why.empty()) {
    problems.push_back({0, "cannot read the input file: " + why});
    return {};
  }
  return Parse(text, problems);
}

// The point is on a straight line at even speed: from x 100 to x 400 with start 10 and 6 frames,
// frame 13 is 3/6 of the way, at x 250. `frame` must not be below `start`, because the unsigned
// difference would wrap.
InputScript::Entry InputScript::Glide::At(uint64_t frame) const {
  const Vector2 at =
      Vector2::Lerp(from, to, static_cast<float>(frame - start) / static_cast<float>(frames));
  if (touch) {
    TouchEvent e;
    e.finger = finger;
    e.phase = TouchPhase::Moved;
    e.position = at;
    return {frame, line, e};
  }
  // No button is set: the event only moves the pointer, and the button stays held from the press.
  MouseEvent e;
  e.position = at;
  return {frame, line, e};
}

// Hands `take` the stored entries of a frame merged with the moves of the swipes then under way,
// in line order, without building a list on the heap.
template <class Take>
void InputScript::ForEachAt(uint64_t frame, Take take) const {
  // At most one glide a device moves in any frame.
  Entry moves[kMaxFinger + 2];
  size_t count = 0;
  for (const std::vector<Glide>& device : glides_) {
    // The last glide that started before this frame is the only candidate, as a device's glides
    // don't overlap. With starts 10 and 30, frame 13 finds the one from 10. A glide starting in
    // this very frame has its press there, not a move.
    const auto after = std::partition_point(device.begin(), device.end(),
                                            [frame](const Glide& g) { return g.start < frame; });
    if (after != device.begin() && std::prev(after)->Moves(frame))
      moves[count++] = std::prev(after)->At(frame);
  }
  // The slots are visited by device, so the moves need sorting by line before the merge.
  std::sort(moves, moves + count, [](const Entry& a, const Entry& b) { return a.line < b.line; });
  auto it = std::partition_point(entries_.begin(), entries_.end(),
                                 [frame](const Entry& e) { return e.frame < frame; });
  size_t m = 0;
  for (; it != entries_.end() && it->frame == frame; ++it) {
    for (; m < count && moves[m].line < it->line; ++m) take(moves[m]);
    take(*it);
  }
  for (; m < count; ++m) take(moves[m]);
}

// Empty when the script has no time record for the frame, which leaves the choice of delta to the
// caller.
std::optional<double> InputScript::FrameSeconds(uint64_t frame) const {
  const auto it = frameTimes_.find(frame);
  if (it == frameTimes_.end()) return std::nullopt;
  return it->second;
}

std::vector<InputScript::Entry> InputScript::EntriesAt(uint64_t frame) const {
  std::vector<Entry> out;
  ForEachAt(frame, [&out](const Entry& e) { out.push_back(e); });
  return out;
}

// Writes out every swipe move, so the result grows with the length of the swipes; playing goes
// through ForEachAt instead.
std::vector<InputScript::Entry> InputScript::AllEntries() const {
  std::vector<Entry> out = entries_;
  for (const std::vector<Glide>& device : glides_)
    for (const Glide& g : device)
      for (uint64_t frame = g.start + 1; frame < g.start + g.frames; ++frame)
        out.push_back(g.At(frame));
  // Gives the same order as ForEachAt, frame by frame. Stable, because a tap of 0 frames has a
  // press and a lift equal in both frame and line.
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.line < b.line;
  });
  return out;
}

// Only queues the events; they take effect at the input service's next sample.
void InputScript::Feed(uint64_t frame, Input& input) const {
  ForEachAt(frame, [&input](const Entry& e) { input.Push(e.event); });
}

// The hook holds its own share of the script, so the caller may let go of it.
void InputScript::Play(std::shared_ptr<const InputScript> script, Engine& engine) {
  // Has to be set before the first sample, because the input service drops touch events while it
  // believes there is no touch screen.
  engine.GetInput().SetTouchSupported(script->TouchScreen());
  engine.AddStageHook(FrameStage::Input, [script, &engine] {
    script->Feed(engine.Time().FrameCount(), engine.GetInput());
  });
}

std::string InputScript::DeviceLine(bool touchScreen) {
  return Json{{"kind", "device"}, {"touch", touchScreen}}.dump();
}

std::string InputScript::TimeLine(uint64_t frame, float seconds) {
  // An ordered object writes its keys as inserted, so the frame stands first in the line.
  nlohmann::ordered_json j;
  j["frame"] = frame;
  j["kind"] = "time";
  j["dt"] = FloatJson(seconds);
  return j.dump();
}

// The counterpart of the Read functions: field names and value forms must match theirs, or a
// recorded line will not parse.
std::string InputScript::Line(uint64_t frame, const InputEvent& event) {
  nlohmann::ordered_json j;
  j["frame"] = frame;
  if (const auto* t = std::get_if<TouchEvent>(&event)) {
    // A default event to compare with. Fields that equal it are left out, and ReadTouch restores
    // them: a pressure of 1 is not written, 0.5 is.
    const TouchEvent d;
    j["kind"] = "touch";
    j["finger"] = t->finger;
    j["phase"] = kPhases[static_cast<size_t>(t->phase)];
    j["x"] = FloatJson(t->position.x);
    j["y"] = FloatJson(t->position.y);
    if (t->rawPosition) j["raw"] = {FloatJson(t->rawPosition->x), FloatJson(t->rawPosition->y)};
    if (t->type != d.type) j["type"] = static_cast<int>(t->type);
    const auto optional = [&j](const char* key, float value, float fallback) {
      if (value != fallback) j[key] = FloatJson(value);
    };
    optional("pressure", t->pressure, d.pressure);
    optional("maxPressure", t->maximumPossiblePressure, d.maximumPossiblePressure);
    optional("radius", t->radius, d.radius);
    optional("radiusVariance", t->radiusVariance, d.radiusVariance);
    optional("altitude", t->altitudeAngle, d.altitudeAngle);
    optional("azimuth", t->azimuthAngle, d.azimuthAngle);
  } else if (const auto* m = std::get_if<MouseEvent>(&event)) {
    j["kind"] = "mouse";
    // The two halves are written separately, as ReadMouse reads them: a pure move has no "button",
    // and a click without a position has no "x" or "y".
    if (m->position) {
      j["x"] = FloatJson(m->position->x);
      j["y"] = FloatJson(m->position->y);
    }
    if (m->button) {
      j["button"] = *m->button;
      j["down"] = m->down;
    }
  } else if (const auto* k = std::get_if<KeyEvent>(&event)) {
    j["kind"] = "key";
    // Stored by name, not by index, which is what ReadKey looks up.
    j["key"] = KeyNames::Name(k->key);
    j["down"] = k->down;
  } else if (const auto* s = std::get_if<JoystickEvent>(&event)) {
    j["kind"] = "joystick";
    j["x"] = FloatJson(s->value.x);
    j["y"] = FloatJson(s->value.y);
  }
  return j.dump();
}

}  // namespace tarn
