#pragma once
// Input: the engine's input service. Devices push events at any time; the engine samples
// once per frame, right after the input hooks (where a device backend pushes what it
// saw), and every read during the frame sees that one sample.
//
// Sections: feeding, touches, mouse, keys and named buttons, axes, joystick.
//
// Named buttons (held while any of their sources is held):
//   "Fire1" left ctrl, mouse 0    "Fire2" left alt, mouse 1    "Fire3" left shift, mouse 2
//   "Jump" space                  "Submit" return, enter        "Cancel" escape
// Axes:
//   "Horizontal" -1 left / a, +1 right / d;  "Vertical" -1 down / s, +1 up / w.
//     The value moves towards the keys' direction at kAxisRise per second, back to 0 at
//     kAxisFall per second when no key is held, and jumps to 0 first when the direction
//     reverses; both keys of opposite sides held count as none. Unscaled time, so the
//     axes still answer while the game is paused.
//   "Mouse X", "Mouse Y": the mouse movement of this frame in pixels times kMouseAxisScale.
// An unknown axis, button or key name throws std::invalid_argument with the message
// `unknown input axis "NAME"` (button, key likewise); a mouse button outside 0..2 throws
// std::out_of_range `mouse button N is not 0, 1 or 2`.

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace tarn {

class Input {
 public:
  static constexpr float kAxisRise = 3.0f;         ///< units per second
  static constexpr float kAxisFall = 3.0f;         ///< units per second
  static constexpr float kMouseAxisScale = 0.1f;   ///< axis units per pixel
  static constexpr float kMultiTapSeconds = 0.5f;  ///< unscaled, from end to next begin
  static constexpr float kMultiTapPixels = 40.0f;  ///< distance from the previous tap
  static constexpr int kMouseButtons = 3;

  // ------------------------------------------------------------------- feeding
  /// Whether the device has a touch screen. Without one, touch events are dropped.
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }
  /// Queues an event of a device (the window, a played input file) for the next sample.
  void Push(const InputEvent& event) { pending_.push_back({event, false}); }
  /// Queues an event the game derives from its own input (the on-screen joystick's
  /// value): applied like a device's, but not among SampledEvents, since a replay of the
  /// device events derives it again.
  void PushDerived(const InputEvent& event) { pending_.push_back({event, true}); }
  /// Applies the queued events and makes the state of the new frame; `unscaledDelta`
  /// (seconds, finite, not negative) is the frame's length. A touch that began or ended
  /// in this sample keeps its later events queued for the next one, so that every touch
  /// shows Began where it went down, in a frame of its own, and its end is seen. After a
  /// mouse button went down or came up, a move waits likewise, and so does a new press of
  /// a button that came up (with every mouse event behind them). Called by the engine.
  void Sample(float unscaledDelta);
  /// Adds a callback run at the end of every Sample, before anything else of the frame
  /// reads the input: for engine-owned layers built on the sample (the gestures).
  void AddSampleHook(std::function<void()> hook) { sampleHooks_.push_back(std::move(hook)); }
  /// The device events the last sample took from the queue, in order (deferred ones
  /// included where they were pushed; derived ones left out): what a recorder writes for
  /// this frame.
  const std::vector<InputEvent>& SampledEvents() const { return sampled_; }

  // ------------------------------------------------------------------- touches
  bool TouchSupported() const { return touchSupported_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  /// Touches in the order their fingers went down. Throws std::out_of_range for an
  /// index outside [0, TouchCount()).
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& Touches() const { return touches_; }

  // --------------------------------------------------------------------- mouse
  /// Pixels, origin bottom-left; z is always 0.
  Vector3 MousePosition() const { return {mouse_.x, mouse_.y, 0.0f}; }
  bool GetMouseButton(int button) const { return mouseButtons_[CheckedButton(button)].held; }
  bool GetMouseButtonDown(int button) const { return mouseButtons_[CheckedButton(button)].down; }
  bool GetMouseButtonUp(int button) const { return mouseButtons_[CheckedButton(button)].up; }

  // ------------------------------------------------------ keys and named buttons
  /// A key by name (see KeyNames): held, pressed this frame, released this frame. A press
  /// and a release between two frames show both Down and Up in one frame.
  bool GetKey(std::string_view name) const { return keys_[KeyIndex(name)].held; }
  bool GetKeyDown(std::string_view name) const { return keys_[KeyIndex(name)].down; }
  bool GetKeyUp(std::string_view name) const { return keys_[KeyIndex(name)].up; }
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  // ---------------------------------------------------------------------- axes
  /// The smoothed value in [-1, 1] (the mouse axes are not limited).
  float GetAxis(std::string_view name) const;
  /// Without rise and fall: -1, 0 or 1 for the key axes.
  float GetAxisRaw(std::string_view name) const;

  // ------------------------------------------------------------------ joystick
  /// The one value shared by every on-screen joystick, each axis in [-1, 1]; zero while
  /// released. Set by joystick events.
  Vector2 Joystick() const { return joystick_; }

 private:
  struct Switch {
    bool held = false;
    bool down = false;  // pressed in this frame
    bool up = false;    // released in this frame
    void Set(bool pressed);
    void NewFrame() { down = up = false; }
  };
  struct Finger {
    Touch touch;
    Vector2 previous;  // position at the end of the previous sample
    double lastChange = 0.0;
    bool touched = false;  // had an event in this sample
  };
  struct Button {
    std::string_view name;
    int keys[2];
    int mouse;  // -1: none
  };

  static size_t CheckedButton(int button);
  static size_t KeyIndex(std::string_view name);
  static const Button& FindButton(std::string_view name);
  bool ButtonState(std::string_view name, bool Switch::*field) const;
  /// True when the event was applied; false when it waits for the next sample.
  bool ApplyTouch(const TouchEvent& e);
  /// Likewise for the mouse.
  bool ApplyMouse(const MouseEvent& e);
  void UpdateAxis(float& value, float raw, float delta) const;
  float RawKeyAxis(int negativeA, int negativeB, int positiveA, int positiveB) const;

  bool touchSupported_ = false;
  std::vector<std::function<void()>> sampleHooks_;
  struct Queued {
    InputEvent event;
    bool derived = false;
  };
  std::vector<Queued> pending_;
  std::vector<InputEvent> sampled_;
  std::vector<InputEvent> deferred_;
  std::vector<Finger> fingers_;  // in the order they went down
  std::vector<Touch> touches_;
  double now_ = 0.0;  // unscaled seconds since the first sample
  struct {
    double time = -1.0;
    Vector2 position;
    int count = 0;
  } lastTap_;
  Vector2 mouse_;
  Vector2 mouseDelta_;
  std::array<Switch, kMouseButtons> mouseButtons_;
  std::vector<Switch> keys_ = std::vector<Switch>(KeyNamesCount());
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
  Vector2 joystick_;

  static size_t KeyNamesCount();
};

}  // namespace tarn
