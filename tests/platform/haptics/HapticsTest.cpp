/*
 * Plays haptic patterns through the engine and checks what comes out, first with the desktop
 * player and then with a replacement set on the engine. Plays start either from direct calls on a
 * HapticPlayer or from a ProbeComponent's onPing event, whose listeners come from scene JSON and
 * from WirePattern. Played() reads the results back from the "haptic" trace, while the error log
 * shows which names were refused. Scene tests must write the build list and scene and call
 * UseContent before loading.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/KindBuilder.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/haptics/HapticPlayer.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class HapticsTest : public SceneFixture {
 protected:
  // Wires `player`'s PlayPattern(name) to `event` as code may: the loader checks only the
  // names that content gives.
  static void WirePattern(EventBase& event, HapticPlayer& player, std::string name) {
    // The argument is stored as a typed constant whose ownership moves into the event. Taking
    // front() needs HapticPlayer to have at least one operation registered as "PlayPattern".
    auto constant = std::make_unique<detail::TypedConstant<std::string>>();
    constant->value = std::move(name);
    event.AddAuthored(player, *HapticPlayer::StaticKind().FindOperations("PlayPattern").front(),
                      std::move(constant));
  }
  /// The "pattern" values of the haptic trace records so far.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    // Records are returned in trace order and accumulate over the whole test, so a later call also
    // returns the plays an earlier call saw.
    for (const Json& r : TraceOf("haptic")) {
      EXPECT_TRUE(r.contains("frame") && r.contains("time")) << r.dump();
      out.push_back(r.at("pattern").get<std::string>());
    }
    return out;
  }
};

TEST_F(HapticsTest, EveryNamedPatternPlaysUnderItsNameAndTheRecentRecordKeepsTheLast) {
  const std::vector<std::string> names = {"selection",    "success",      "warning",
                                          "failure",      "light-impact", "medium-impact",
                                          "heavy-impact", "rigid-impact", "soft-impact"};
  auto& player = Make("Buzzer").AddComponent<HapticPlayer>();
  Step();
  for (const std::string& name : names) player.PlayPattern(name);
  EXPECT_EQ(Played(), names);

  auto* desktop = dynamic_cast<DesktopHaptics*>(&engine.GetHaptics());
  ASSERT_NE(desktop, nullptr);
  // PlayCount covers all nine plays, while Recent is bounded: "selection" is dropped and "success"
  // becomes the front. The list of names must stay exactly one longer than kRecentPlays for the
  // checks below to hold.
  EXPECT_EQ(desktop->PlayCount(), names.size());
  ASSERT_EQ(desktop->Recent().size(), DesktopHaptics::kRecentPlays);
  // The first play fell out; the rest are kept oldest first with their frame.
  EXPECT_EQ(desktop->Recent().front().pattern, HapticPattern::Success);
  EXPECT_EQ(desktop->Recent().back().pattern, HapticPattern::SoftImpact);
  // No frame runs between the plays and this check, so the recorded frame must equal the current
  // count.
  EXPECT_EQ(desktop->Recent().back().frame, engine.Time().FrameCount());
}

TEST_F(HapticsTest, AuthoredWiringPlaysTheFieldOrANamedPatternAndAnUnknownNameIsLogged) {
  content.WriteBuild({"Buzz"});
  content.Write("scenes/Buzz.json", R"({"objects": [
    {"id": "buzzer", "name": "Buzzer", "components": [
      {"type": "HapticPlayer", "pattern": "rigid-impact"}]},
    {"name": "Button", "components": [{"type": "ProbeComponent", "onPing": [
      {"target": "#buzzer:HapticPlayer", "call": "Play"},
      {"target": "#buzzer:HapticPlayer", "call": "PlayPattern", "arg": "medium-impact"}]}]}
  ]})");
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Buzz")) << ErrorText();
  auto& ping = engine.FindObjectOfType<ProbeComponent>()->onPing;
  auto& buzzer = *engine.Find("Buzzer")->GetComponent<HapticPlayer>();
  // "rumble" is wired before "success" on purpose: only a listener that comes after the bad one
  // can show that the event carries on.
  WirePattern(ping, buzzer, "rumble");
  WirePattern(ping, buzzer, "success");
  ping.Invoke();

  // The unknown name plays nothing and does not stop the listeners after it.
  EXPECT_EQ(Played(), (std::vector<std::string>{"rigid-impact", "medium-impact", "success"}));
  ASSERT_EQ(log.Errors().size(), 1u) << ErrorText();
  // Taking the last entry as the error also requires that the "success" play after it logs
  // nothing.
  const LogEntry& error = log.Entries().back();
  EXPECT_NE(error.message.find("unknown haptic pattern \"rumble\""), std::string::npos)
      << error.message;
  EXPECT_EQ(error.object, "Buzzer");
  EXPECT_EQ(error.component, "HapticPlayer");
}

TEST_F(HapticsTest, ADisabledOrInactivePlayerPlaysNothingAsASoundSourceDoes) {
  content.WriteBuild({"Buzz"});
  content.Write("scenes/Buzz.json", R"({"objects": [
    {"id": "off", "name": "Off", "components": [
      {"type": "HapticPlayer", "pattern": "heavy-impact", "enabled": false}]},
    {"id": "away", "name": "Away", "active": false, "components": [
      {"type": "HapticPlayer", "pattern": "success"}]},
    {"name": "Button", "components": [{"type": "ProbeComponent", "onPing": [
      {"target": "#off:HapticPlayer", "call": "Play"},
      {"target": "#off:HapticPlayer", "call": "PlayPattern", "arg": "warning"},
      {"target": "#away:HapticPlayer", "call": "Play"}]}]}
  ]})");
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Buzz")) << ErrorText();
  GameObject* off = engine.Find("Off");
  GameObject* away = nullptr;
  // Away starts inactive, so this search relies on AllObjects listing inactive objects too; the
  // assertion below ends the test if it does not.
  for (GameObject* o : engine.AllObjects())
    if (o->Name() == "Away") away = o;
  ASSERT_TRUE(off != nullptr && away != nullptr);
  auto& ping = engine.FindObjectOfType<ProbeComponent>()->onPing;
  WirePattern(ping, *away->GetComponent<HapticPlayer>(), "rumble");
  ping.Invoke();
  EXPECT_TRUE(Played().empty());
  // An unknown name is the author's mistake whether or not the player would play.
  EXPECT_TRUE(log.HasError("unknown haptic pattern \"rumble\"")) << ErrorText();

  // The same wiring is invoked again with both players able to play. Off gives its field's
  // "heavy-impact" and then "warning", Away gives "success", and "rumble" still adds nothing.
  off->GetComponent<HapticPlayer>()->SetEnabled(true);
  away->SetActive(true);
  ping.Invoke();
  EXPECT_EQ(Played(), (std::vector<std::string>{"heavy-impact", "warning", "success"}));
}

TEST_F(HapticsTest, AnUnknownAuthoredPatternIsAProblemOfTheFile) {
  content.WriteBuild({"Bad"});
  // "rigid" is only the beginning of the valid name "rigid-impact", so this also shows that a
  // partial name is not accepted.
  content.Write("scenes/Bad.json", R"({"objects": [
    {"name": "Buzzer", "components": [{"type": "HapticPlayer", "pattern": "rigid"}]}]})");
  UseContent();
  EXPECT_FALSE(engine.LoadSceneNow("Bad"));
  // The error locates the value by its path in the file: first object, first component, field
  // "pattern".
  EXPECT_TRUE(log.HasError("/objects/0/components/0/pattern")) << ErrorText();
  EXPECT_TRUE(log.HasError("unknown member \"rigid\" of HapticPattern")) << ErrorText();
}

// A phone build's own player takes every play in place of the desktop one.
class CountingHaptics final : public Haptics {
 public:
  // The list is held by reference because the engine takes ownership of the player; the test keeps
  // the vector and reads it afterwards. It must outlive every call to Play.
  explicit CountingHaptics(std::vector<HapticPattern>& played) : played_(played) {}
  void Play(HapticPattern pattern) override { played_.push_back(pattern); }

 private:
  std::vector<HapticPattern>& played_;
};

TEST_F(HapticsTest, APlayerSetOnTheEngineReceivesThePlays) {
  std::vector<HapticPattern> played;
  engine.SetHaptics(std::make_unique<CountingHaptics>(played));
  auto& player = Make("Buzzer").AddComponent<HapticPlayer>();
  player.pattern = HapticPattern::HeavyImpact;
  player.Play();
  EXPECT_EQ(played, std::vector<HapticPattern>{HapticPattern::HeavyImpact});
  // With the desktop player replaced, no "haptic" trace record appears, so a test that uses this
  // player cannot rely on Played().
  EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace tarn::test
