/*
 * Opens an SDL window with an OpenGL context, feeds its events to an engine and shows the rendered
 * image. Open builds the window, Attach ties it to one engine, and then PumpEvents and Present are
 * called in turn. Events pass through the layers first, and what they leave reaches the engine's
 * input in game pixels. Impl holds the state these steps share and releases it in reverse order of
 * creation. The game image keeps its own size, whatever size the window has.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/input/KeyNames.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/backend/GlFunctions.h"
#include "platform/render/backend/GlRenderer.h"
#include "platform/ui/UiRenderPass.h"
#include "platform/window/WindowState.h"
#include "platform/window/backend/ImGuiLayer.h"
#include "platform/window/backend/WindowLayer.h"

namespace tarn {

// One state per engine, handed out by reference: Attach fills it, resizing updates it and Detach
// resets it.
WindowState& WindowState::Of(Engine& engine) {
  return engine.Global<WindowState>();
}

namespace {

// Gives the input system's index for an SDL key, going through the key's name. Keys without a name
// here give nullopt, and Feed drops them.
std::optional<int> KeyOf(SDL_Keycode code) {
  // SDL's codes for letters and digits are their ASCII characters, so the code itself serves as a
  // one-letter name.
  if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) {
    const char name[2] = {static_cast<char>(code), '\0'};
    return KeyNames::Index(name);
  }
  // The function key codes are consecutive: SDLK_F5 is 4 past SDLK_F1, which gives "f5".
  if (code >= SDLK_F1 && code <= SDLK_F12)
    return KeyNames::Index("f" + std::to_string(code - SDLK_F1 + 1));
  const char* name = nullptr;
  switch (code) {
    case SDLK_UP:
      name = "up";
      break;
    case SDLK_DOWN:
      name = "down";
      break;
    case SDLK_LEFT:
      name = "left";
      break;
    case SDLK_RIGHT:
      name = "right";
      break;
    case SDLK_SPACE:
      name = "space";
      break;
    case SDLK_RETURN:
      name = "return";
      break;
    case SDLK_KP_ENTER:
      name = "enter";
      break;
    case SDLK_TAB:
      name = "tab";
      break;
    case SDLK_BACKSPACE:
      name = "backspace";
      break;
    case SDLK_DELETE:
      name = "delete";
      break;
    case SDLK_INSERT:
      name = "insert";
      break;
    case SDLK_HOME:
      name = "home";
      break;
    case SDLK_END:
      name = "end";
      break;
    case SDLK_PAGEUP:
      name = "page up";
      break;
    case SDLK_PAGEDOWN:
      name = "page down";
      break;
    case SDLK_LSHIFT:
      name = "left shift";
      break;
    case SDLK_RSHIFT:
      name = "right shift";
      break;
    case SDLK_LCTRL:
      name = "left ctrl";
      break;
    case SDLK_RCTRL:
      name = "right ctrl";
      break;
    case SDLK_LALT:
      name = "left alt";
      break;
    case SDLK_RALT:
      name = "right alt";
      break;
    case SDLK_MENU:
      name = "menu";
      break;
    case SDLK_AC_BACK:
      name = "back";
      break;
    default:
      return std::nullopt;
  }
  return KeyNames::Index(name);
}

// SDL counts left, middle, right, while the input system has right as 1 and middle as 2, so the
// numbers cannot simply be shifted.
std::optional<int> MouseButtonOf(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return std::nullopt;
  }
}

// Works only with a current context, so Open makes the context current before loading the
// functions.
void* GetProc(const char* name) {
  return SDL_GL_GetProcAddress(name);
}

}  // namespace

// Owns the window, context, renderer and GUI layer. The engine and the pointers in layers are
// borrowed and must outlive their stay here.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GlFunctions gl;
  std::unique_ptr<GlRenderer> renderer;
  Engine* engine = nullptr;
  bool feedInput = true;
  std::vector<WindowLayer*> layers;
  std::unique_ptr<ImGuiLayer> gui;  // the GUI pass and the debug panel, while attached
  std::unordered_map<SDL_FingerID, int> fingers;  // SDL's finger ids to ours
  // 0 means that no frame has been timed yet.
  uint64_t lastTick = 0;
  bool closed = false;

  ~Impl() {
    // The renderer goes while its context still exists, and the context before its window.
    renderer.reset();
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    // Pairs with the SDL_InitSubSystem in Open. SDL counts these calls, so another user of the
    // video subsystem keeps it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last subsystem gone (audio keeps its own): SDL's own connections (D-Bus) go too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  // Window pixels (origin top-left) to game pixels (origin bottom-left).
  Vector2 ToGame(float x, float y) const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // Events come in window points; the image is placed in drawable pixels.
    const float sx = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
    const Rect r = renderer->ImageRect(w, h);
    // Drawable pixels per game pixel. If an image 400 wide is shown 800 wide starting at x 100,
    // the scale is 2 and drawable x 500 becomes game x 200.
    const float scale = r.width / static_cast<float>(renderer->Width());
    const float gx = (x * sx - r.x) / scale;
    const float gy = (y * sy - r.y) / scale;
    // A drag that leaves the window goes on reporting; held to what an input file may say,
    // so that a recording of it replays. A window with no image yet (size 0) maps to 0.
    const auto held = [](float v) {
      const auto limit = static_cast<float>(InputScript::kMaxPixels);
      return std::isnan(v) ? 0.0f : std::clamp(v, -limit, limit);
    };
    // Turns y over: in a game 600 high, the image's top edge gives 600 and its bottom edge 0.
    return {held(gx), held(static_cast<float>(renderer->Height()) - gy)};
  }

  // Gives a finger the lowest free index and keeps it until the finger lifts. With 0 and 1 down,
  // lifting 0 lets the next finger be 0 again. A finger not seen going down gets -1 unless this is
  // its beginning.
  int FingerIndex(SDL_FingerID id, bool begin) {
    if (auto it = fingers.find(id); it != fingers.end()) return it->second;
    if (!begin) return -1;
    int index = 0;
    // Tries 0, 1, 2 and so on against the indices in use. The break skips the increment, so index
    // stays at the free one.
    for (bool taken = true; taken; ++index) {
      taken = false;
      for (const auto& [key, value] : fingers) taken |= value == index;
      if (!taken) break;
    }
    fingers[id] = index;
    return index;
  }

  void Feed(const SDL_Event& e) {
    if (engine == nullptr || !feedInput) return;
    Input& input = engine->GetInput();
    switch (e.type) {
      case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches. They are dropped because the finger events
        // below already report them.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        input.Push(
            MouseEvent{ToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                       std::nullopt, false});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        const auto button = MouseButtonOf(e.button.button);
        if (!button) return;
        input.Push(
            MouseEvent{ToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                       button, e.type == SDL_MOUSEBUTTONDOWN});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const bool begin = e.type == SDL_FINGERDOWN;
        const int finger = FingerIndex(e.tfinger.fingerId, begin);
        // The finger's start did not arrive here, for example because a layer took it, so its
        // later events are ignored.
        if (finger < 0) return;
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        TouchEvent t;
        t.finger = finger;
        t.phase = begin ? TouchPhase::Began
                        : (e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
        // Finger positions are fractions of the window, while ToGame expects window points: 0.5
        // across a window 400 wide is 200.
        t.position =
            ToGame(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
        t.pressure =
            std::isfinite(e.tfinger.pressure) ? std::clamp(e.tfinger.pressure, 0.0f, 1.0f) : 1.0f;
        // Forgotten after its index was read for this event, which frees the index for the next
        // finger.
        if (e.type == SDL_FINGERUP) fingers.erase(e.tfinger.fingerId);
        input.Push(t);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held key counts as one press, so the system's repeats are left out.
        if (e.key.repeat != 0) return;
        if (const auto key = KeyOf(e.key.keysym.sym))
          input.Push(KeyEvent{*key, e.type == SDL_KEYDOWN});
        break;
      default:
        break;
    }
  }
};

// Returns null with error set when a step fails. From the creation of impl onward, an early return
// undoes the finished steps through its destructor. The width and height are the game image's and
// must not be 0, since the window's scale divides by them.
std::unique_ptr<Window> Window::Open(int width, int height, const std::string& title,
                                     std::string& error) {
  // SDL would fall back to drawing off screen, which is no display; asked for by name
  // (SDL_VIDEODRIVER) any of its drivers is taken.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // A variable set to an empty string counts as not set.
  const bool named = driver != nullptr && *driver != '\0';
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  if (!named && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (const std::string current = SDL_GetCurrentVideoDriver();
      !named && (current == "offscreen" || current == "dummy")) {
    // No Impl exists yet to do this, so the subsystem is given back by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display to open a window on (only SDL's " + current + " driver is available)";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // These have to be set before the window is created, as SDL chooses its pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Shrink a tall portrait screen to fit the desktop; the game keeps its own size.
  double scale = 1.0;
  SDL_Rect usable{};
  // For a game of 1080 by 1920 on a usable area of 1920 by 1040 the height decides: 0.95 * 1040 /
  // 1920 is about 0.515, so the window is roughly 555 by 988. The limit of 1.0 keeps small games
  // from being enlarged.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    scale = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
  const int ww = std::max(1, static_cast<int>(width * scale));
  const int wh = std::max(1, static_cast<int>(height * scale));
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww,
                                  wh, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (impl->window == nullptr) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (impl->context == nullptr) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // Frames follow the display's refresh where the driver syncs.
  SDL_GL_SetSwapInterval(1);
  std::string problem;
  if (!impl->gl.Load(&GetProc, problem)) {
    error = problem;
    return nullptr;
  }
  // Takes the full game size, not the shrunken window size.
  impl->renderer = std::make_unique<GlRenderer>(impl->gl, width, height);
  if (!impl->renderer->Problem().empty()) {
    error = impl->renderer->Problem();
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
  // Runs while impl_ is whole, because the GUI layer and the pipeline still refer to its renderer.
  Detach();
}

// Moves the window over to this engine, releasing an earlier one first. Without feedInput the
// layers still get events, but the engine's input receives none from here.
void Window::Attach(Engine& engine, bool feedInput) {
  Detach();
  impl_->engine = &engine;
  impl_->feedInput = feedInput;
  RenderPipeline::Of(engine).Attach(engine, impl_->renderer.get());
  UiRenderPass::Of(engine).Hook();
  impl_->gui = std::make_unique<ImGuiLayer>(engine, *impl_->renderer);
  AddLayer(impl_->gui.get());
  WindowState& state = WindowState::Of(engine);
  state.open = true;
  SDL_GetWindowSize(impl_->window, &state.width, &state.height);
  if (feedInput && SDL_GetNumTouchDevices() > 0) engine.GetInput().SetTouchSupported(true);
}

// Undoes Attach and does nothing when no engine is attached. The engine must still be alive.
// Layers added by others stay in place.
void Window::Detach() {
  if (impl_->engine == nullptr) return;
  // Taken off the list before it is destroyed, or the list would keep a dangling pointer.
  RemoveLayer(impl_->gui.get());
  impl_->gui.reset();
  RenderPipeline::Of(*impl_->engine).Attach(*impl_->engine, nullptr);
  WindowState::Of(*impl_->engine) = {};
  impl_->engine = nullptr;
}

// Empties SDL's queue and returns false once closing was asked for; the flag is not cleared, so
// later calls return false too.
bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    bool taken = false;
    // The first layer to take an event ends the search, so layers added later do not see it.
    for (WindowLayer* layer : impl_->layers) taken = taken || layer->OnEvent(e);
    // Quit and close requests count even when a layer took them. Escape closes only if no layer
    // wanted it, so a layer can use the key for itself.
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) ||
        (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !taken)) {
      impl_->closed = true;
      continue;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        impl_->engine != nullptr) {
      WindowState& state = WindowState::Of(*impl_->engine);
      state.width = e.window.data1;
      state.height = e.window.data2;
    }
    if (!taken) impl_->Feed(e);
  }
  return !impl_->closed;
}

// Layers draw between BindImage and the renderer's Present, in the order they were added, so a
// later one lies on top. The size is asked for at each call because the window can be resized.
void Window::Present() {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  impl_->renderer->BindImage();
  for (WindowLayer* layer : impl_->layers) layer->Draw();
  impl_->renderer->Present(w, h);
  SDL_GL_SwapWindow(impl_->window);
}

// Time since the previous call. The first call has nothing to measure from and returns a sixtieth
// of a second. The upper limit keeps a long stall from becoming one huge step.
double Window::FrameSeconds() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const uint64_t last = std::exchange(impl_->lastTick, now);
  if (last == 0) return 1.0 / 60.0;
  const double seconds =
      static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
  return std::clamp(seconds, 0.0, kMaxFrameSeconds);
}

std::vector<uint8_t> Window::ReadImage() const {
  return impl_->renderer->ReadImage();
}

bool Window::Screenshot(const std::string& path, std::string& error) const {
  const std::vector<uint8_t> rgba = ReadImage();
  // Opaque RGB: the image's alpha is a by-product of blending, not a picture's.
  std::vector<uint8_t> rgb;
  // Four bytes a pixel become three: an image of 2 by 1 goes from 8 bytes to 6.
  rgb.reserve(rgba.size() / 4 * 3);
  for (size_t i = 0; i < rgba.size(); i += 4)
    rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  const int w = impl_->renderer->Width();
  const int h = impl_->renderer->Height();
  // Encoded in memory and written here: stb's own file writer does not check its writes, so
  // a full disk would go unnoticed.
  std::vector<char> png;
  // Appends because the encoder may deliver the picture in several pieces.
  const auto append = [](void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<char>*>(context);
    const auto* bytes = static_cast<const char*>(data);
    out.insert(out.end(), bytes, bytes + size);
  };
  // The last argument is the length of a row in bytes; rows follow each other without padding.
  bool written = stbi_write_png_to_func(append, &png, w, h, 3, rgb.data(), w * 3) != 0;
  if (written) {
    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so the stream is checked only afterwards. A failed
    // open or write also shows in that check.
    out.close();
    written = static_cast<bool>(out);
  }
  if (!written) {
    error = "cannot write the screenshot '" + path + "'";
    return false;
  }
  return true;
}

// Starts the layer at once with this window and context. It is not owned, so it must be removed
// before it is destroyed; null is ignored.
void Window::AddLayer(WindowLayer* layer) {
  if (layer == nullptr) return;
  impl_->layers.push_back(layer);
  layer->Start(impl_->window, impl_->context);
}

// Does nothing for a layer that is not in the list.
void Window::RemoveLayer(WindowLayer* layer) {
  impl_->layers.erase(std::remove(impl_->layers.begin(), impl_->layers.end(), layer),
                      impl_->layers.end());
}

}  // namespace tarn
