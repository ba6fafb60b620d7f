/*
 * Checks a bounded list of trace lines that listens to an engine's trace, drops its oldest line
 * when full, and keeps its total through a clear.
 */
#include "platform/debug/TraceTail.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"

namespace tarn::test {
namespace {

TEST(TraceTailTest, KeepsTheLastLinesOfTheTraceOldestFirst) {
  Engine engine;
  TraceTail tail(3);
  tail.Listen(engine.GetTrace());
  EXPECT_TRUE(engine.GetTrace().Enabled());
  for (int i = 0; i < 5; ++i) engine.GetLog().Error("line " + std::to_string(i));
  ASSERT_EQ(tail.Lines().size(), 3u);
  EXPECT_EQ(tail.Total(), 5u);
  EXPECT_NE(tail.Lines().front().find("\"message\":\"line 2\""), std::string::npos)
      << tail.Lines().front();
  EXPECT_NE(tail.Lines().back().find("\"kind\":\"log\""), std::string::npos);
  EXPECT_NE(tail.Lines().back().find("line 4"), std::string::npos);
  tail.Clear();
  EXPECT_TRUE(tail.Lines().empty());
  EXPECT_EQ(tail.Total(), 5u);

  TraceTail one(0);  // a tail keeps at least its last line
  one.Add("a");
  one.Add("b");
  ASSERT_EQ(one.Lines().size(), 1u);
  EXPECT_EQ(one.Lines().front(), "b");
  // The tail is destroyed before the engine, being declared after it, so the trace must let go of
  // it first.
  engine.GetTrace().SetSink(nullptr);
}

}  // namespace
}  // namespace tarn::test
