#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"
#include "tests/support/HookComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class EngineTest : public SceneFixture {};

// Shutdown gives every scene object its OnDestroy before the last flush, so what they
// write then is stored; a flush that fails is reported to the caller.
TEST_F(EngineTest, ShutdownFlushesWhatOnDestroyWrites) {
  for (bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "writable" : "folder is a file");
    Engine e;
    const auto folder = content.Root() / (writable ? "data" : "blocked");
    if (!writable) std::ofstream(folder) << "not a folder";
    e.Prefs().Open(folder / "prefs.json");
    auto& hook = e.CreateObject("Saver").AddComponent<HookComponent>();
    hook.onDestroy = [](HookComponent& self) { self.GetEngine().Prefs().SetInt("saved", 7); };
    e.Frame(1.0f / 60);
    EXPECT_EQ(e.Shutdown(), writable);
    if (writable) {
      Log quiet;
      PreferenceStore reread(quiet);
      reread.Open(folder / "prefs.json");
      EXPECT_EQ(reread.GetInt("saved"), 7);
    }
  }
}

// Each write is a pref record with the value as written; a float as its shortest decimal.
TEST_F(EngineTest, PreferenceWritesAreTracedWithTheirValue) {
  engine.Prefs().SetFloat("volume", 0.3f);
  engine.Prefs().SetInt("level", 4);
  engine.Prefs().SetString("name", "ada");
  engine.Prefs().DeleteKey("level");
  std::vector<std::string> writes;
  for (const Json& r : TraceOf("pref"))
    writes.push_back(r.at("key").get<std::string>() + "=" + r.at("value").dump());
  EXPECT_EQ(writes,
            (std::vector<std::string>{"volume=0.3", "level=4", "name=\"ada\"", "level=null"}));
}

}  // namespace
}  // namespace tarn::test
