/*
 * Checks how InputScript turns JSON-lines text into input events by frame, and how it words every
 * problem it finds. ProblemsOf looks only at the messages, while StepsOf expects clean text and
 * returns the expanded events for ExpectSteps to compare with a literal list. Other tests read the
 * parsed script directly: its stored entries, the events of one frame, the device choice and the
 * frame times. Writing is tested against reading, since Line, DeviceLine and TimeLine must produce
 * text that parses back to equal values. The last test covers Load, which refuses paths that are
 * not regular files.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/KeyNames.h"

namespace tarn {
namespace {

// The parsed script is dropped and only the messages are kept. Each is formatted as file name,
// line number and text, which is where the "in.jsonl:1: " in the expected strings comes from.
std::vector<std::string> ProblemsOf(const std::string& text) {
  InputProblemList problems;
  InputScript::Parse(text, problems);
  std::vector<std::string> out;
  for (const InputProblem& p : problems) out.push_back(p.ToString("in.jsonl"));
  return out;
}

// Each bad line, alone or among good ones, with the one problem it must give: a line
// that is refused leaves the held fingers, buttons and keys as they were, and a line
// with a repeated key holds what its kept value says.
TEST(InputScript, ReportsEachProblemWithItsLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"frame\": 1, \"kind\": \"touch\"", "in.jsonl:1: invalid JSON: "},
      {"[1, 2]", "in.jsonl:1: expected a JSON object, got [1,2]"},
      {"{\"frame\": 1}", "in.jsonl:1: \"kind\": missing"},
      {"{\"frame\": 1, \"kind\": \"wheel\"}",
       "in.jsonl:1: \"kind\": unknown record kind \"wheel\""},
      {"{\"frame\": 0, \"kind\": \"joystick\", \"x\": 0, \"y\": 0}",
       "in.jsonl:1: \"frame\": expected a frame (a whole number from 1 to 1000000000), got 0"},
      {"{\"frame\": 2.5, \"kind\": \"joystick\", \"x\": 0, \"y\": 0}",
       "\"frame\": expected a frame (a whole number from 1 to 1000000000), got 2.5"},
      // Read as JSON, 1e3 is the number 1000.0: echoed as the whole number it is.
      {"{\"frame\": 1e3, \"kind\": \"joystick\", \"x\": 0, \"y\": 0}",
       "\"frame\": expected a frame (a whole number from 1 to 1000000000), got 1000 written with "
       "a fraction or an exponent: write it as 1000"},
      {"{\"frame\": 2e9, \"kind\": \"joystick\", \"x\": 0, \"y\": 0}",
       "\"frame\": expected a frame (a whole number from 1 to 1000000000), got 2000000000"},
      {"{\"frame\": 1, \"kind\": \"touch\", \"finger\": 2.0, \"phase\": \"began\", \"x\": 1, "
       "\"y\": 0}",
       "\"finger\": expected a finger (a whole number from 0 to 31), got 2 written with a "
       "fraction"},
      {"{\"frame\": 1, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"began\", \"x\": 1, "
       "\"y\": 0, \"pressure\": 2e3}",
       "\"pressure\": expected a number from 0 to 1000, got 2000"},
      {"{\"frame\": -3, \"kind\": \"joystick\", \"x\": 0, \"y\": 0}",
       "\"frame\": expected a frame"},
      {"{\"kind\": \"joystick\", \"x\": 0, \"y\": 0}", "in.jsonl:1: \"frame\": missing"},
      {"{\"frame\": 1, \"kind\": \"joystick\", \"x\": 1.5, \"y\": 0}",
       "in.jsonl:1: \"x\": expected a number from -1 to 1, got 1.5"},
      {"{\"frame\": 1, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"began\", \"x\": 1e300, "
       "\"y\": 0}",
       "\"x\": expected a number from -16384 to 16384 (pixels), got 1e+300"},
      {"{\"frame\": 1, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"began\", \"x\": 1e999, "
       "\"y\": 0}",
       "in.jsonl:1: invalid JSON: "},
      {"{\"frame\": 1, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"stationary\", \"x\": 1, "
       "\"y\": 0}",
       "\"phase\": expected \"began\", \"moved\", \"ended\" or \"canceled\", got \"stationary\""},
      {"{\"frame\": 1, \"kind\": \"touch\", \"finger\": 40, \"phase\": \"began\", \"x\": 1, \"y\": "
       "0}",
       "\"finger\": expected a finger (a whole number from 0 to 31), got 40"},
      {"{\"frame\": 1, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"began\", \"x\": 1, \"y\": "
       "0, "
       "\"altitude\": 91}",
       "\"altitude\": expected a number from 0 to 90 (degrees), got 91"},
      {"{\"frame\": 1, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"moved\", \"x\": 1, \"y\": "
       "0}",
       "in.jsonl:1: finger 0 is not down at frame 1"},
      {"{\"frame\": 1, \"kind\": \"mouse\", \"x\": 1, \"y\": 2, \"colour\": 3}",
       "in.jsonl:1: \"colour\": unknown field of a mouse record"},
      {"{\"frame\": 1, \"kind\": \"mouse\"}", "a mouse record needs \"x\" and \"y\""},
      {"{\"frame\": 1, \"kind\": \"mouse\", \"x\": 1}", "\"y\": missing"},
      {"{\"frame\": 1, \"kind\": \"mouse\", \"button\": 3, \"down\": true}",
       "\"button\": expected a mouse button (a whole number from 0 to 2), got 3"},
      {"{\"frame\": 1, \"kind\": \"mouse\", \"button\": 0, \"down\": false}",
       "in.jsonl:1: mouse button 0 is not down"},
      {"{\"frame\": 1, \"kind\": \"key\", \"key\": \"Space\", \"down\": true}",
       "\"key\": unknown key \"Space\""},
      {"{\"frame\": 1, \"kind\": \"key\", \"key\": \"a\", \"down\": 1}",
       "\"down\": expected true or false, got 1"},
      {"{\"frame\": 1, \"kind\": \"swipe\", \"from\": [0, 0], \"to\": [1], \"frames\": 6}",
       "\"to\": expected [x, y] in pixels from -16384 to 16384, got [1]"},
      {"{\"frame\": 1, \"kind\": \"swipe\", \"from\": [0, 0], \"to\": [1, 1], \"frames\": 0}",
       "\"frames\": expected a number of frames (a whole number from 1 to 100000), got 0"},
      {"{\"frame\": 1, \"kind\": \"tap\", \"x\": 1, \"y\": 1, \"x\": 2}",
       "in.jsonl:1: /x: duplicate key"},
      {"{\"kind\": \"device\", \"touch\": \"yes\"}", "\"touch\": expected true or false"},
      {"{\"kind\": \"device\", \"touch\": true, \"frame\": 1}",
       "\"frame\": unknown field of a device record"},
      {"{\"frame\": 1, \"kind\": \"time\", \"dt\": 0}",
       "in.jsonl:1: \"dt\": expected seconds greater than 0 and at most 1 (and above 0 as a "
       "float), "
       "got 0"},
      {"{\"frame\": 1, \"kind\": \"time\", \"dt\": -0.5}", "\"dt\": expected seconds"},
      {"{\"frame\": 1, \"kind\": \"time\", \"dt\": 1.5}", "\"dt\": expected seconds"},
      {"{\"frame\": 1, \"kind\": \"time\", \"dt\": 1e-50}", "\"dt\": expected seconds"},
      {"{\"frame\": 1, \"kind\": \"time\", \"dt\": \"fast\"}",
       "\"dt\": expected seconds greater than 0 and at most 1 (and above 0 as a float), got "
       "\"fast\""},
      {"{\"frame\": 1, \"kind\": \"time\"}", "in.jsonl:1: \"dt\": missing"},
      {"{\"kind\": \"time\", \"dt\": 0.1}", "in.jsonl:1: \"frame\": missing"},
      {"{\"frame\": 0, \"kind\": \"time\", \"dt\": 0.1}", "\"frame\": expected a frame"},
      {"{\"frame\": 1, \"kind\": \"time\", \"dt\": 0.1, \"x\": 1}",
       "in.jsonl:1: \"x\": unknown field of a time record"},
      {"{\"frame\": 5, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"began\", \"x\": 5, \"y\": "
       "5}\n"
       "{\"frame\": 7, \"kind\": \"tap\", \"finger\": 0, \"x\": 5, \"y\": 5}\n"
       "{\"frame\": 10, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"ended\", \"x\": 5, \"y\": "
       "5}",
       "in.jsonl:2: finger 0 is already down (since line 1)"},
      {"{\"frame\": 1, \"kind\": \"mouse\", \"button\": 0, \"down\": true}\n"
       "{\"frame\": 2, \"kind\": \"swipe\", \"from\": [0, 0], \"to\": [9, 9], \"frames\": 2}\n"
       "{\"frame\": 6, \"kind\": \"mouse\", \"button\": 0, \"down\": false}",
       "in.jsonl:2: mouse button 0 is already down (since line 1)"},
      {"{\"frame\": 5, \"kind\": \"key\", \"key\": \"a\", \"down\": true, \"key\": \"b\"}\n"
       "{\"frame\": 6, \"kind\": \"key\", \"key\": \"b\", \"down\": false}\n"
       "{\"frame\": 7, \"kind\": \"key\", \"key\": \"a\", \"down\": true}",
       "in.jsonl:1: /key: duplicate key \"key\""},
  };
  for (const auto& [line, expected] : cases) {
    const std::vector<std::string> problems = ProblemsOf(line);
    std::string shown;
    for (const std::string& p : problems) shown += "\n  " + p;
    // Exactly one problem is required, so a follow-on error caused by the first fails the case.
    // All messages are added to the output to show which ones were extra.
    EXPECT_EQ(problems.size(), 1u) << line << shown;
    // The count check above does not stop the test, so a case without problems has to be skipped
    // before problems[0] is read.
    if (problems.empty()) continue;
    // A substring is enough, which lets a case leave out the file and line prefix or the JSON
    // parser's own wording after "invalid JSON: ".
    EXPECT_NE(problems[0].find(expected), std::string::npos) << problems[0];
  }
}

// Every bad line is named, with blank and comment lines counted but skipped.
TEST(InputScript, ReportsEveryBadLineAndKeepsTheGoodOnes) {
  const std::string text =
      "# a comment\n"
      "\n"
      "{\"frame\": 1, \"kind\": \"key\", \"key\": \"a\", \"down\": true}\n"
      "{\"frame\": 1, \"kind\": \"key\", \"key\": \"a\", \"down\": true}\n"
      "   # indented comment\r\n"
      "{\"frame\": 2, \"kind\": \"joystick\", \"x\": 2, \"y\": -2}\n"
      "{\"frame\": 3, \"kind\": \"device\"}\n"
      "{\"kind\": \"device\", \"touch\": false}\n"
      "{\"kind\": \"device\", \"touch\": true}\n"
      "{\"frame\": 4, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"began\", \"x\": 1, \"y\": "
      "1}";
  InputProblemList problems;
  // Parse hands back a script even when it reports problems, holding what the good lines gave.
  const InputScript script = InputScript::Parse(text, problems);
  std::vector<std::string> shown;
  for (const InputProblem& p : problems) shown.push_back(p.ToString("f"));
  const std::vector<std::string> expected = {
      "f:4: key \"a\" is already down (since line 3)",
      "f:6: \"x\": expected a number from -1 to 1, got 2",
      "f:6: \"y\": expected a number from -1 to 1, got -2",
      "f:7: \"touch\": missing",
      "f:7: \"frame\": unknown field of a device record",
      "f:9: a second device line (the first is line 8)",
      "f:10: a touch record, but the device line (line 8) says there is no touch screen",
  };
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(script.TouchScreen());
  // Of all the records only the first press of "a" is kept as an entry. The accepted device line
  // sets TouchScreen and is not an entry itself.
  ASSERT_EQ(script.Entries().size(), 1u);
  EXPECT_EQ(script.Entries()[0].line, 3u);
}

TEST(InputScript, DeviceDefaultsToTouchOnlyWhenTheFileHasTouchRecords) {
  // A raw touch record can only come from a touch screen, so it implies one when no device line is
  // given.
  InputProblemList problems;
  EXPECT_TRUE(InputScript::Parse("{\"frame\": 4, \"kind\": \"touch\", \"finger\": 0, \"phase\": "
                                 "\"began\", \"x\": 1, \"y\": 1}",
                                 problems)
                  .TouchScreen());
  // A tap fits either device and so decides nothing; without a device line it falls back to the
  // mouse.
  EXPECT_FALSE(InputScript::Parse("{\"frame\": 4, \"kind\": \"tap\", \"x\": 1, \"y\": 1}", problems)
                   .TouchScreen());
  // Empty text is a valid script with no touch screen, not a problem.
  EXPECT_FALSE(InputScript::Parse("", problems).TouchScreen());
  EXPECT_TRUE(problems.empty());
}

// An event with its frame but without its source line, so that expected results can be written as
// plain lists.
struct Step {
  uint64_t frame;
  InputEvent event;
};

std::vector<Step> StepsOf(const std::string& text) {
  InputProblemList problems;
  const InputScript script = InputScript::Parse(text, problems);
  // The message after << is built only if the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front().ToString("in");
  std::vector<Step> steps;
  // AllEntries includes the moves in the middle of a swipe. Entries holds only the press and the
  // lift, so using it here would lose the Moved steps.
  for (const auto& e : script.AllEntries()) steps.push_back({e.frame, e.event});
  return steps;
}

// Fields not given here keep TouchEvent's defaults. Comparing with such an event therefore also
// checks that the parser leaves absent optional fields at their defaults.
TouchEvent At(int finger, TouchPhase phase, float x, float y) {
  TouchEvent e;
  e.finger = finger;
  e.phase = phase;
  e.position = {x, y};
  return e;
}

void ExpectSteps(const std::vector<Step>& got, const std::vector<Step>& want) {
  // A difference in length ends this helper before the loop indexes both lists. It does not end
  // the calling test, which goes on to its next statement.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].frame, want[i].frame) << i;
    // Events are compared as a whole, with exact floats. On a mismatch the event that was read is
    // printed as a script line, ready to hold against the input.
    EXPECT_TRUE(got[i].event == want[i].event)
        << i << ": " << InputScript::Line(got[i].frame, got[i].event);
  }
}

TEST(InputScript, TapsAndSwipesExpandToTouchesOnATouchScreen) {
  // The swipe is written first but starts later, so the result must be ordered by frame and not by
  // line. It covers 500 pixels in 4 frames, 125 per frame: down at 600 in frame 30, then 725, 850
  // and 975, and the lift at 1100 in frame 34 takes the place of a fourth move. The tap names
  // neither finger nor length and gets finger 0 and one frame.
  ExpectSteps(
      StepsOf("{\"kind\": \"device\", \"touch\": true}\n"
              "{\"frame\": 30, \"kind\": \"swipe\", \"from\": [540, 600], \"to\": [540, 1100], "
              "\"frames\": 4, \"finger\": 2}\n"
              "{\"frame\": 10, \"kind\": \"tap\", \"x\": 5, \"y\": 6}\n"),
      {
          {10, At(0, TouchPhase::Began, 5, 6)},
          {11, At(0, TouchPhase::Ended, 5, 6)},
          {30, At(2, TouchPhase::Began, 540, 600)},
          {31, At(2, TouchPhase::Moved, 540, 725)},
          {32, At(2, TouchPhase::Moved, 540, 850)},
          {33, At(2, TouchPhase::Moved, 540, 975)},
          {34, At(2, TouchPhase::Ended, 540, 1100)},
      });
}

TEST(InputScript, TapsAndSwipesExpandToTheLeftButtonWithoutATouchScreen) {
  // With "frames" 0 the tap presses and releases within frame 3, and the press must come first.
  // The swipe's middle step, halfway at x 50, carries a position but no button, because the button
  // changes only at the two ends.
  ExpectSteps(StepsOf("{\"frame\": 3, \"kind\": \"tap\", \"x\": 5, \"y\": 6, \"frames\": 0}\n"
                      "{\"frame\": 5, \"kind\": \"swipe\", \"from\": [0, 0], \"to\": [100, 0], "
                      "\"frames\": 2}\n"),
              {
                  {3, MouseEvent{Vector2{5, 6}, 0, true}},
                  {3, MouseEvent{Vector2{5, 6}, 0, false}},
                  {5, MouseEvent{Vector2{0, 0}, 0, true}},
                  {6, MouseEvent{Vector2{50, 0}, std::nullopt, false}},
                  {7, MouseEvent{Vector2{100, 0}, 0, false}},
              });
}

// A recorder writes Line(); reading it back must give the very same events, so a
// recorded session replays exactly.
TEST(InputScript, LinesReadBackAsTheSameEvents) {
  // Every optional field is set, each to a value of its own, so a field that is dropped or swapped
  // shows up. Several values, such as 0.1f and 0.3f, have no exact binary form and would reveal
  // digits lost in writing.
  TouchEvent stylus = At(5, TouchPhase::Canceled, 0.1f, 1919.75f);
  stylus.rawPosition = Vector2{0.125f, 1920.0f};
  stylus.type = TouchType::Stylus;
  stylus.pressure = 0.3f;
  stylus.maximumPossiblePressure = 4.0f;
  stylus.radius = 12.5f;
  stylus.radiusVariance = 0.7f;
  stylus.altitudeAngle = 33.3f;
  stylus.azimuthAngle = 359.9f;
  // The steps have to form a valid session, since the parser refuses a lift without a press:
  // finger 5 goes down before it is canceled, and button 2 and the shift key go down before they
  // come up. The mouse events cover a position without a button and a button without a position.
  const std::vector<Step> steps = {
      {1, At(5, TouchPhase::Began, 1.0f / 3.0f, -2.0f)},
      {2, stylus},
      {2, MouseEvent{Vector2{-3.5f, 7.0f / 9.0f}, std::nullopt, false}},
      {3, MouseEvent{std::nullopt, 2, true}},
      {4, MouseEvent{std::nullopt, 2, false}},
      {4, KeyEvent{*KeyNames::Index("left shift"), true}},
      {5, KeyEvent{*KeyNames::Index("left shift"), false}},
      {9, JoystickEvent{{-0.2f, 1.0f}}},
  };
  std::string text = InputScript::DeviceLine(true) + "\n";
  for (const Step& s : steps) text += InputScript::Line(s.frame, s.event) + "\n";
  // StepsOf also expects no problems, so each written line must be accepted as well as give back
  // an equal event.
  ExpectSteps(StepsOf(text), steps);
  // Each float as the shortest decimal that reads back as it.
  EXPECT_EQ(InputScript::Line(2, stylus),
            R"({"frame":2,"kind":"touch","finger":5,"phase":"canceled","x":0.1,"y":1919.75,)"
            R"("raw":[0.125,1920.0],"type":2,"pressure":0.3,"maxPressure":4.0,"radius":12.5,)"
            R"("radiusVariance":0.7,"altitude":33.3,"azimuth":359.9})");
  EXPECT_EQ(InputScript::Line(9, JoystickEvent{{-0.2f, 1.0f}}),
            R"({"frame":9,"kind":"joystick","x":-0.2,"y":1.0})");
  // With no button set, neither "button" nor "down" is written. The value 7/9 is shortened as a
  // float to 0.7777778; widened to a double first, it would print more digits.
  EXPECT_EQ(InputScript::Line(2, MouseEvent{Vector2{100.1f, 7.0f / 9.0f}, std::nullopt, false}),
            R"({"frame":2,"kind":"mouse","x":100.1,"y":0.7777778})");
}

// A swipe's moves are made as their frames come: a small file of long swipes must not
// hold millions of events.
TEST(InputScript, LongSwipesMoveFrameByFrame) {
  std::string text = InputScript::DeviceLine(true) + "\n";
  constexpr uint64_t kFrames = InputScript::kMaxGestureFrames;
  // Swipe k goes down at frame 1 + k * (kFrames + 1) and lifts kFrames later, one frame before the
  // next begins. No two overlap, so reusing fingers 0 to 2 does not press one that is still down.
  for (uint64_t k = 0; k < 200; ++k)
    text += "{\"frame\": " + std::to_string(1 + k * (kFrames + 1)) +
            ", \"kind\": \"swipe\", \"from\": [0, 0], \"to\": [1000, 0], \"frames\": " +
            std::to_string(kFrames) + ", \"finger\": " + std::to_string(k % 3) + "}\n";
  InputProblemList problems;
  const InputScript script = InputScript::Parse(text, problems);
  ASSERT_TRUE(problems.empty()) << problems.front().ToString("in");
  // Each of the 200 swipes stores two entries, its press and its lift, however many frames lie
  // between them.
  EXPECT_EQ(script.Entries().size(), 400u);
  // The second swipe, a quarter of the way.
  const uint64_t start = kFrames + 2;
  const std::vector<InputScript::Entry> at = script.EntriesAt(start + kFrames / 4);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_TRUE(at[0].event == InputEvent{At(1, TouchPhase::Moved, 250, 0)});
  EXPECT_EQ(at[0].line, 3u);
  EXPECT_TRUE(script.EntriesAt(start).front().event == InputEvent{At(1, TouchPhase::Began, 0, 0)});
}

// Moves of several swipes and records of the same frame come in the order of their lines.
TEST(InputScript, AFramesEventsFollowTheirLines) {
  const std::string text =
      "{\"frame\": 1, \"kind\": \"swipe\", \"from\": [0, 0], \"to\": [40, 0], \"frames\": 4, "
      "\"finger\": 1}\n"
      "{\"frame\": 2, \"kind\": \"touch\", \"finger\": 7, \"phase\": \"began\", \"x\": 5, \"y\": "
      "5}\n"
      "{\"frame\": 1, \"kind\": \"swipe\", \"from\": [0, 0], \"to\": [0, 40], \"frames\": 4}\n";
  InputProblemList problems;
  const InputScript script = InputScript::Parse(text, problems);
  ASSERT_TRUE(problems.empty()) << problems.front().ToString("in");
  std::vector<size_t> lines;
  for (const auto& e : script.EntriesAt(2)) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<size_t>{1, 2, 3}));
}

// A press that a tap or swipe makes is its own until it lifts; a finger lifted under it
// is named at the line that lifts it.
TEST(InputScript, AFingerHeldByASwipeIsNotLiftedByAnotherLine) {
  EXPECT_EQ(ProblemsOf("{\"frame\": 1, \"kind\": \"swipe\", \"from\": [0, 0], \"to\": [9, 9], "
                       "\"frames\": 10}\n"
                       "{\"frame\": 4, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"ended\", "
                       "\"x\": 1, \"y\": 1}\n"
                       "{\"frame\": 5, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"began\", "
                       "\"x\": 1, \"y\": 1}\n"),
            (std::vector<std::string>{
                "in.jsonl:2: finger 0 is held by the swipe of line 1 until frame 11",
                "in.jsonl:3: finger 0 is already down (since line 1)",
            }));
}

// A repeated key, a byte-order mark before a comment, and JSON's -0.
TEST(InputScript, ReadsEveryProblemOfALineAndOddButValidForms) {
  // A duplicate key does not stop the check of the other fields, so both problems are reported.
  // Column 78 counts from 1 and is where the second "finger" key's opening quote stands.
  EXPECT_EQ(ProblemsOf("{\"frame\": 5, \"kind\": \"touch\", \"finger\": 0, \"phase\": \"began\", "
                       "\"x\": 1, \"y\": 1, \"finger\": 1, \"bogus\": 2}"),
            (std::vector<std::string>{
                "in.jsonl:1: /finger: duplicate key \"finger\" at column 78",
                "in.jsonl:1: \"bogus\": unknown field of a touch record",
            }));
  // The mark must be removed before the line is tested for a leading #, or the comment would be
  // read as JSON. A finger of -0 is accepted as 0, although 2.0 is refused in the cases above for
  // being written with a fraction.
  EXPECT_TRUE(ProblemsOf("\xEF\xBB\xBF# a comment\n"
                         "{\"frame\": 5, \"kind\": \"tap\", \"x\": 1, \"y\": 1, \"finger\": -0}")
                  .empty());
  // A file with nothing but the mark counts as empty and gives no problem.
  EXPECT_TRUE(ProblemsOf("\xEF\xBB\xBF").empty());
}

// A time record gives its frame's delta; a frame has at most one, and what TimeLine writes
// reads back as the very same float.
TEST(InputScript, TimeRecordsGiveTheirFramesDeltaOnce) {
  InputProblemList problems;
  // Time records need not be in frame order: frame 5 comes last here, after frame 9. The dt of 1
  // is the largest value allowed.
  const InputScript script = InputScript::Parse(
      "{\"frame\": 3, \"kind\": \"time\", \"dt\": 0.02}\n"
      "{\"frame\": 3, \"kind\": \"key\", \"key\": \"a\", \"down\": true}\n"
      "{\"frame\": 9, \"kind\": \"time\", \"dt\": 1}\n"
      "{\"frame\": 3, \"kind\": \"time\", \"dt\": 0.05}\n" +
          InputScript::TimeLine(5, 1.0f / 7.0f),
      problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].ToString("f"),
            "f:4: a second time record for frame 3 (the first is line 1)");
  EXPECT_EQ(script.FrameSeconds(3), 0.02);
  EXPECT_EQ(script.FrameSeconds(9), 1.0);
  ASSERT_TRUE(script.FrameSeconds(5));
  // The written decimal is read as a double, which need not equal the widened float. Only after
  // the cast back to float is the value the same.
  EXPECT_EQ(static_cast<float>(*script.FrameSeconds(5)), 1.0f / 7.0f);
  // A frame without a time record gives an empty optional rather than a default delta, so the
  // caller has to choose one.
  EXPECT_FALSE(script.FrameSeconds(4));
  // Frames 3, 5 and 9 have a time. Time records are kept apart from the events, so Entries holds
  // only the key press.
  EXPECT_EQ(script.FrameTimes().size(), 3u);
  EXPECT_EQ(script.Entries().size(), 1u);
}

// A file that is no regular file is refused, and named for why, before it is opened.
TEST(InputScript, LoadRefusesWhatIsNoFile) {
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tarn-input-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Opening a named pipe for reading normally blocks until a writer appears, and none does here. A
  // Load that opened the path before checking its type would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
      {dir / "none.jsonl", "cannot read the input file: file not found"},
      {dir, "cannot read the input file: expected a file, found a folder"},
      {dir / "pipe", "cannot read the input file: expected a file, found a named pipe"},
  };
  for (const auto& [path, expected] : cases) {
    InputProblemList problems;
    InputScript::Load(path.string(), problems);
    ASSERT_EQ(problems.size(), 1u) << path;
    EXPECT_EQ(problems[0], (InputProblem{0, expected}));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tarn
