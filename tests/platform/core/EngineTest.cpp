#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

}  // namespace
}  // namespace tarn::test
