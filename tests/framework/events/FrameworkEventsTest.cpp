/*
 * Raises the framework's vector, object and pointer events and checks their field types, their
 * delivery to wired operations and their trace lines. The source component holds the events and
 * the sink component records what its operations are called with; the fixture puts both on one
 * object and gathers the raw trace. The tests do the wiring themselves, so an event can also be
 * raised with no listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/ObjectEvent.h"
#include "framework/events/PointerEvent.h"
#include "framework/events/Vector3Event.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

class FrameworkEventsTestSource final : public Component {
  TARN_KIND(FrameworkEventsTestSource, Component)

 public:
  Vector3Event onMove;
  ObjectEvent onPick;
  PointerEvent onPointer;
};
TARN_DEFINE_KIND(FrameworkEventsTestSource) {
  kind.Field("onMove", &FrameworkEventsTestSource::onMove)
      .Field("onPick", &FrameworkEventsTestSource::onPick)
      .Field("onPointer", &FrameworkEventsTestSource::onPointer);
}

class FrameworkEventsTestSink final : public Component {
  TARN_KIND(FrameworkEventsTestSink, Component)

 public:
  std::vector<Vector3> moves;
  // Raw pointers, compared by address; the engine owns the objects, and null is a valid entry.
  std::vector<GameObject*> picks;
  void Move(Vector3 v) { moves.push_back(v); }
  void Pick(GameObject* o) { picks.push_back(o); }
};
// Op returns the builder, so operations can be chained. The names are the ones the test looks up
// to wire them.
TARN_DEFINE_KIND(FrameworkEventsTestSink) {
  kind.Op<&FrameworkEventsTestSink::Move>("Move").Op<&FrameworkEventsTestSink::Pick>("Pick");
}

namespace {

Json EventArg(const std::string& line) {
  return Json::parse(line).at("arg");
}

class FrameworkEventsTest : public ::testing::Test {
 protected:
  FrameworkEventsTest() {
    // Whole lines are kept, not just their arguments, because a test also reads the event's name
    // from them.
    engine_.GetTrace().SetSink([this](const std::string& line) { lines_.push_back(line); });
    GameObject& o = engine_.CreateObject("Source");
    source_ = &o.AddComponent<FrameworkEventsTestSource>();
    sink_ = &o.AddComponent<FrameworkEventsTestSink>();
  }
  Engine engine_;
  std::vector<std::string> lines_;
  FrameworkEventsTestSource* source_ = nullptr;
  FrameworkEventsTestSink* sink_ = nullptr;
};

// An object event is described as a reference to GameObject, though listeners are handed a plain
// pointer. EventFields must count the three fields registered above.
TEST_F(FrameworkEventsTest, FieldsUseTheCodecOfTheirEvent) {
  const Kind& kind = FrameworkEventsTestSource::StaticKind();
  EXPECT_EQ(kind.FindField("onMove")->TypeName(), "event of Vector3");
  EXPECT_EQ(kind.FindField("onPick")->TypeName(), "event of reference to GameObject");
  EXPECT_EQ(kind.FindField("onPointer")->TypeName(), "event of PointerEventData");
  EXPECT_TRUE(kind.FindField("onMove")->IsEvent());
  EXPECT_EQ(kind.EventFields().size(), 3u);
}

TEST_F(FrameworkEventsTest, AuthoredListenersReceiveTheArgumentAndRaisesAreTraced) {
  source_->onMove.AddAuthored(*sink_, *sink_->GetKind().FindOperations("Move")[0]);
  source_->onPick.AddAuthored(*sink_, *sink_->GetKind().FindOperations("Pick")[0]);

  source_->onMove.Invoke(Vector3{1, 2, 3});
  GameObject& picked = engine_.CreateObject("Picked");
  source_->onPick.Invoke(&picked);
  // Picking nothing is a real raise: the listener is called with null, and the trace writes JSON
  // null where an object would give its name, as "Picked" does.
  source_->onPick.Invoke(nullptr);
  PointerEventData pointer;
  pointer.position = {10, 20};
  pointer.pressPosition = {5, 6};
  pointer.clickCount = 2;
  // No listener is wired to onPointer, yet the raise is traced, which makes the fourth line.
  source_->onPointer.Invoke(pointer);

  ASSERT_EQ(sink_->moves.size(), 1u);
  EXPECT_EQ(sink_->moves[0], (Vector3{1, 2, 3}));
  EXPECT_EQ(sink_->picks, (std::vector<GameObject*>{&picked, nullptr}));

  // Asserted before the lines are indexed, and it also shows that creating "Picked" between the
  // raises added no line.
  ASSERT_EQ(lines_.size(), 4u);
  EXPECT_EQ(Json::parse(lines_[0]).at("event"), "onMove");
  EXPECT_EQ(EventArg(lines_[0]), Json::array({1.0, 2.0, 3.0}));
  EXPECT_EQ(EventArg(lines_[1]), "Picked");
  EXPECT_TRUE(EventArg(lines_[2]).is_null());
  // The form of a raycast result that was never filled in: the object is null and the numbers are
  // zero.
  const Json noHit = Json::parse(R"({"gameObject": null, "worldPosition": [0.0, 0.0, 0.0],
      "worldNormal": [0.0, 0.0, 0.0], "distance": 0.0, "screenPosition": [0.0, 0.0]})");
  // Only position, pressPosition and clickCount were set; the rest are the defaults, which are
  // written out too. The comparison is between parsed values, so the order of keys in the trace
  // does not matter.
  Json pointerArg = Json::parse(R"({"pointerId": 0, "position": [10.0, 20.0],
      "delta": [0.0, 0.0], "pressPosition": [5.0, 6.0], "button": "Left", "clickCount": 2,
      "clickTime": 0.0})");
  pointerArg["pointerPressRaycast"] = noHit;
  pointerArg["pointerCurrentRaycast"] = noHit;
  EXPECT_EQ(EventArg(lines_[3]), pointerArg);
}

}  // namespace
}  // namespace tarn
