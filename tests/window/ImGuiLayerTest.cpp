// The window's ImGui layer: the immediate-mode GUI pass drawn into the game's image, and the
// debug panel, opened by F1 or from code, drawn over it. Needs a display: ctest runs it under
// xvfb-run.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/debug/DebugPanel.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/ui/GuiSystem.h"
#include "platform/window/Window.h"

namespace tarn::test {

// Draws one label whose text is longer than its rectangle, and a box.
class GuiLabelProbe : public Component {
  TARN_KIND(GuiLabelProbe, Component)

 public:
  static constexpr Rect kLabel{20, 30, 60, 30};
  static constexpr Rect kBox{20, 120, 120, 50};

 protected:
  void OnEnable() override {
    gui_ = GuiSystem::Of(GetEngine()).Add(*this, [](Gui& gui) {
      gui.Label(kLabel, "WWWWWWWWWWWWWWWWWWWW", {24, {1, 1, 0, 1}});
      gui.Box(kBox, "box");
    });
  }
  void OnDisable() override { gui_.Disconnect(); }

 private:
  Connection gui_;
};
TARN_DEFINE_KIND(GuiLabelProbe) {}

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 800;

class ImGuiLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    window = Window::Open(kWidth, kHeight, "test", why);
    ASSERT_NE(window, nullptr) << why;
    engine.GetScreen() = {kWidth, kHeight};
    window->Attach(engine);
    for (int i = 0; i < 5; ++i) window->PumpEvents();
  }
  void TearDown() override { window.reset(); }

  std::vector<uint8_t> Shot() {
    engine.Frame(1.0f / 60.0f);
    window->Present();
    return window->ReadImage();
  }
  static const uint8_t* Pixel(const std::vector<uint8_t>& image, int x, int y) {
    return &image[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
  }
  // Whether any pixel of `r` (game pixels, origin top-left) is not the black clear colour.
  static bool Drawn(const std::vector<uint8_t>& image, Rect r) {
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        const uint8_t* p = Pixel(image, x, y);
        if (p[0] != 0 || p[1] != 0 || p[2] != 0) return true;
      }
    return false;
  }

  Engine engine;
  std::unique_ptr<Window> window;
};

TEST_F(ImGuiLayerTest, GuiLabelsAndBoxesAreDrawnInTheirRectanglesFromTheTopLeft) {
  EXPECT_FALSE(Drawn(Shot(), {0, 0, kWidth, kHeight}));
  engine.CreateObject("gui").AddComponent<GuiLabelProbe>();
  const std::vector<uint8_t> image = Shot();
  const Rect label = GuiLabelProbe::kLabel;
  EXPECT_TRUE(Drawn(image, label));
  // Clipped: the long text stops at the rectangle's right edge; nothing above or below it.
  EXPECT_FALSE(Drawn(image, {label.x + label.width, label.y, 30, label.height}));
  EXPECT_FALSE(Drawn(image, {0, 0, kWidth, label.y}));
  EXPECT_FALSE(Drawn(image, {0, label.y + label.height, kWidth, 40}));
  const Rect box = GuiLabelProbe::kBox;
  EXPECT_TRUE(Drawn(image, {box.x + 2, box.y + 2, 4, 4}));  // the box's own fill
  EXPECT_FALSE(Drawn(image, {box.x + box.width + 1, box.y, 20, box.height}));
}

TEST_F(ImGuiLayerTest, F1OpensTheDebugPanelOverTheGameAndTheGameNeverSeesIt) {
  const std::vector<uint8_t> closed = Shot();
  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.sym = SDLK_F1;
  ASSERT_EQ(SDL_PushEvent(&f1), 1) << SDL_GetError();
  ASSERT_TRUE(window->PumpEvents());
  EXPECT_TRUE(DebugPanel::Of(engine).open);
  const std::vector<uint8_t> open = Shot();
  EXPECT_FALSE(engine.GetInput().GetKeyDown("f1"));
  EXPECT_NE(open, closed);
  EXPECT_TRUE(Drawn(open, {0, 0, kWidth, kHeight}));

  // The game shows between the debug panel above and the trace below.
  const Rect between{0, kHeight * 0.55f, kWidth, kHeight * 0.15f};
  EXPECT_FALSE(Drawn(open, between));

  // Shown again and again without a frame between (a pause), the translucent debug panel
  // does not pile up over itself: the frame is drawn again under it each time.
  const int x = kWidth / 2;
  const int y = static_cast<int>(kHeight * 0.5f);  // inside the debug panel, below its content
  const std::vector<uint8_t> settled = Shot();
  const uint8_t* before = Pixel(settled, x, y);
  ASSERT_NE(before[2], 0) << "no debug panel background at the probe";
  for (int i = 0; i < 3; ++i) window->Present();
  const std::vector<uint8_t> held = window->ReadImage();
  const uint8_t* after = Pixel(held, x, y);
  EXPECT_EQ(std::vector<uint8_t>(before, before + 4), std::vector<uint8_t>(after, after + 4));

  ASSERT_EQ(SDL_PushEvent(&f1), 1) << SDL_GetError();
  ASSERT_TRUE(window->PumpEvents());
  EXPECT_FALSE(DebugPanel::Of(engine).open);
  EXPECT_EQ(Shot(), closed);
}

// Nothing but the panel shows the pause, so closing it lets the game run on.
TEST_F(ImGuiLayerTest, ClosingTheDebugPanelResumesAPausedGame) {
  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.sym = SDLK_F1;
  FrameControl& frames = DebugPanel::Of(engine).frames;
  ASSERT_EQ(SDL_PushEvent(&f1), 1) << SDL_GetError();
  ASSERT_TRUE(window->PumpEvents());
  frames.SetPaused(true);
  ASSERT_FALSE(frames.TakeFrame());
  ASSERT_EQ(SDL_PushEvent(&f1), 1) << SDL_GetError();
  ASSERT_TRUE(window->PumpEvents());
  EXPECT_FALSE(DebugPanel::Of(engine).open);
  EXPECT_FALSE(frames.Paused());
  EXPECT_TRUE(frames.TakeFrame());
}

// Each press goes by its own position: to the panel over one of its windows as last drawn,
// else to the game; its moves and its release follow it there, wherever they fall.
TEST_F(ImGuiLayerTest, TheOpenPanelTakesThePressesOnItsWindowsAndTheGameTheOthers) {
  engine.GetInput().SetTouchSupported(true);
  DebugPanel::Of(engine).open = true;
  Shot();
  const SDL_Point panel{kWidth / 2, 20};
  const SDL_Point game{kWidth / 2, static_cast<int>(kHeight * 0.62f)};
  const SDL_Point trace{kWidth / 2, kHeight - 30};
  const auto mouse = [](Uint32 type, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = at.x;
      e.motion.y = at.y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = at.x;
      e.button.y = at.y;
    }
    return e;
  };
  const auto finger = [](Uint32 type, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 5;
    e.tfinger.x = static_cast<float>(at.x) / kWidth;
    e.tfinger.y = static_cast<float>(at.y) / kHeight;
    e.tfinger.pressure = 1.0f;
    return e;
  };
  struct Seen {
    bool down = false;
    bool up = false;
    Vector3 mouse;
    int touches = 0;
  };
  const auto frame = [&](std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    EXPECT_TRUE(window->PumpEvents());
    engine.Frame(1.0f / 60.0f);
    const Input& input = engine.GetInput();
    return Seen{input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), input.MousePosition(),
                input.TouchCount()};
  };
  const auto inGame = [](SDL_Point p) {
    return Vector3{static_cast<float>(p.x), static_cast<float>(kHeight - p.y), 0};
  };
  const auto click = [&](SDL_Point at) {
    return frame({mouse(SDL_MOUSEBUTTONDOWN, at), mouse(SDL_MOUSEBUTTONUP, at)});
  };

  Seen seen = click(game);
  EXPECT_TRUE(seen.down && seen.up);
  EXPECT_EQ(seen.mouse, inGame(game));
  for (const SDL_Point& on : {panel, trace}) {
    seen = click(on);
    EXPECT_FALSE(seen.down || seen.up) << "a click at " << on.y << " reached the game";
    EXPECT_EQ(seen.mouse, inGame(game));
    seen = click(game);
    EXPECT_TRUE(seen.down && seen.up) << "the click after one at " << on.y << " was lost";
  }

  seen = frame({mouse(SDL_MOUSEBUTTONDOWN, panel), mouse(SDL_MOUSEMOTION, game),
                mouse(SDL_MOUSEBUTTONUP, game)});
  EXPECT_FALSE(seen.down || seen.up);
  EXPECT_EQ(seen.mouse, inGame(game));
  // A press is seen where it went down, its moves from the next frame.
  seen = frame({mouse(SDL_MOUSEBUTTONDOWN, game), mouse(SDL_MOUSEMOTION, panel)});
  EXPECT_TRUE(seen.down);
  EXPECT_EQ(seen.mouse, inGame(game));
  seen = frame({mouse(SDL_MOUSEBUTTONUP, panel)});
  EXPECT_TRUE(seen.up);
  EXPECT_EQ(seen.mouse, inGame(panel));
  // The pointer over the panel with no press held is the panel's.
  EXPECT_FALSE(frame({mouse(SDL_MOUSEMOTION, trace)}).mouse == inGame(trace));

  EXPECT_EQ(frame({finger(SDL_FINGERDOWN, panel)}).touches, 0);
  EXPECT_EQ(frame({finger(SDL_FINGERMOTION, game), finger(SDL_FINGERUP, game)}).touches, 0);
  EXPECT_EQ(frame({finger(SDL_FINGERDOWN, game), finger(SDL_FINGERMOTION, panel)}).touches, 1);
  EXPECT_EQ(frame({finger(SDL_FINGERUP, panel)}).touches, 1);  // ended in this frame
}

TEST_F(ImGuiLayerTest, TheOpenDebugPanelFlashesAtAHapticPlayNotAtOldOnes) {
  const Rect edge{0, kHeight * 0.6f, 3, 10};  // left of the game between the windows
  engine.GetHaptics().Play(HapticPattern::RigidImpact);
  EXPECT_FALSE(Drawn(Shot(), edge));  // closed: no flash
  DebugPanel::Of(engine).open = true;
  EXPECT_FALSE(Drawn(Shot(), edge));  // opened after the play: no flash for it
  engine.GetHaptics().Play(HapticPattern::Success);
  const std::vector<uint8_t> image = Shot();
  ASSERT_TRUE(Drawn(image, edge));
  const uint8_t* p = Pixel(image, 1, static_cast<int>(edge.y));
  EXPECT_GT(p[0], p[2]);  // orange
}

}  // namespace
}  // namespace tarn::test
