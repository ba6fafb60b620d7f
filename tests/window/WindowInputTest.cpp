// The window's events reach the engine's input service mapped to the game's screen pixels,
// and its frames reach the screen image. Needs a display: ctest runs it under xvfb-run.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/input/KeyNames.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowState.h"

namespace tarn::test {
namespace {

class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    window = Window::Open(100, 200, "test", why);
    ASSERT_NE(window, nullptr) << why;
    window->Attach(engine);
    engine.GetScreen() = {100, 200};
    engine.GetInput().SetTouchSupported(true);
    // The display's own events of a new window (the pointer entering it) come first.
    for (int i = 0; i < 10; ++i) {
      window->PumpEvents();
      SDL_Delay(10);
    }
    engine.Frame(1.0f / 60.0f);
  }
  void TearDown() override { window.reset(); }

  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    return e;
  }

  Engine engine;
  std::unique_ptr<Window> window;
};

TEST_F(WindowInputTest, MouseFingersAndKeysArriveInGamePixelsFromTheBottomLeft) {
  EXPECT_TRUE(WindowState::Of(engine).open);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  // What SDL makes up from a touch is left out: the finger itself comes as a touch.
  Push(Mouse(SDL_MOUSEMOTION, 90, 90, SDL_TOUCH_MOUSEID));
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  finger.tfinger.pressure = 0.5f;
  Push(finger);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  Push(key);
  ASSERT_TRUE(window->PumpEvents());
  engine.Frame(1.0f / 60.0f);

  const Input& input = engine.GetInput();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.MousePosition(), (Vector3{10, 180, 0}));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, (Vector2{50, 150}));
  EXPECT_FLOAT_EQ(input.GetTouch(0).pressure, 0.5f);
  EXPECT_TRUE(input.GetKeyDown("a"));

  finger.type = SDL_FINGERUP;
  Push(finger);
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  Push(escape);
  EXPECT_FALSE(window->PumpEvents());
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(engine.GetInput().TouchCount(), 1);  // ended in this frame
  EXPECT_EQ(engine.GetInput().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(engine.GetInput().GetKey("escape"));  // Esc ends the run, the game never sees it

  window->Detach();
  EXPECT_FALSE(WindowState::Of(engine).open);
}

// While a script drives the run the window's input does not reach the game; Esc still ends
// the run.
TEST_F(WindowInputTest, AWindowThatFeedsNoInputOnlyEndsTheRun) {
  window->Attach(engine, false);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  Push(key);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  Push(finger);
  ASSERT_TRUE(window->PumpEvents());
  engine.Frame(1.0f / 60.0f);
  const Input& input = engine.GetInput();
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetKey("a"));
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_TRUE(input.SampledEvents().empty());
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  EXPECT_FALSE(window->PumpEvents());
}

// A drag that leaves the window reports points far outside it; the game gets them held to
// the range an input file accepts, so that their recording replays.
TEST_F(WindowInputTest, PointsFarOutsideTheWindowAreHeldToTheInputFilesRange) {
  const auto limit = static_cast<float>(InputScript::kMaxPixels);
  Push(Mouse(SDL_MOUSEMOTION, -100000, 300000));
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 2000.0f;
  finger.tfinger.y = -900.0f;
  Push(finger);
  ASSERT_TRUE(window->PumpEvents());
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(engine.GetInput().MousePosition(), (Vector3{-limit, -limit, 0}));
  ASSERT_EQ(engine.GetInput().TouchCount(), 1);
  EXPECT_EQ(engine.GetInput().GetTouch(0).position, (Vector2{limit, limit}));
}

TEST_F(WindowInputTest, TheImageHoldsTheFrameAtTheGamesSize) {
  GameObject& view = engine.CreateObject("view");
  view.SetTag("MainCamera");
  Camera& camera = view.AddComponent<Camera>();
  camera.SetClearColor({0, 1, 0, 1});
  GameObject& cube = engine.CreateObject("cube");
  cube.GetTransform().SetPosition({0, 0, 3});
  cube.AddComponent<MeshFilter>().SetMesh(&Mesh::Primitive(engine, PrimitiveType::Cube));
  Material& white = engine.CreateAsset<Material>("white");
  white.lit = false;
  cube.AddComponent<MeshRenderer>().SetMaterial(&white);
  engine.Frame(1.0f / 60.0f);
  window->Present();
  const std::vector<uint8_t> image = window->ReadImage();
  ASSERT_EQ(image.size(), 100u * 200u * 4u);
  auto at = [&](size_t x, size_t y) { return &image[(y * 100 + x) * 4]; };
  EXPECT_EQ(at(50, 100)[0], 255);  // the white cube in the middle
  EXPECT_EQ(at(50, 100)[1], 255);
  EXPECT_EQ(at(0, 0)[0], 0);  // the green sky at the top-left corner
  EXPECT_EQ(at(0, 0)[1], 255);
}

}  // namespace
}  // namespace tarn::test
