/*
 * Turns queued input events into the state that game code polls for one frame. Sample starts the
 * new frame, replays events held back earlier and then the new ones, and finally derives touches,
 * mouse movement and smoothed axes before calling its hooks. ApplyTouch and ApplyMouse answer
 * false when an event would hide a press or release already shown in this sample; Sample then
 * defers it and the later events of the same source, which keeps their order. The getters only
 * read the result.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/input/KeyNames.h"

namespace tarn {

namespace {

int Key(std::string_view name) {
  // Dereferenced without a check, so this is only for names known to be in KeyNames; KeyIndex is
  // the checked way for names from callers.
  return *KeyNames::Index(name);
}

}  // namespace

size_t Input::KeyNamesCount() {
  return static_cast<size_t>(KeyNames::Count());
}

void Input::Switch::Set(bool pressed) {
  // Edges are set on a change only, so a repeated press gives no second down. A press and release
  // within one sample leave down and up both true and held false.
  if (pressed && !held) down = true;
  if (!pressed && held) up = true;
  held = pressed;
}

size_t Input::CheckedButton(int button) {
  if (button < 0 || button >= kMouseButtons)
    throw std::out_of_range("mouse button " + std::to_string(button) + " is not 0, 1 or 2");
  return static_cast<size_t>(button);
}

size_t Input::KeyIndex(std::string_view name) {
  const auto index = KeyNames::Index(name);
  if (!index) throw std::invalid_argument("unknown input key \"" + std::string(name) + "\"");
  return static_cast<size_t>(*index);
}

const Input::Button& Input::FindButton(std::string_view name) {
  // In the key slots and the mouse slot, -1 means there is none.
  static const Button kButtons[] = {
      {"Fire1", {Key("left ctrl"), -1}, 0},          {"Fire2", {Key("left alt"), -1}, 1},
      {"Fire3", {Key("left shift"), -1}, 2},         {"Jump", {Key("space"), -1}, -1},
      {"Submit", {Key("return"), Key("enter")}, -1}, {"Cancel", {Key("escape"), -1}, -1},
  };
  for (const Button& b : kButtons)
    if (b.name == name) return b;
  throw std::invalid_argument("unknown input button \"" + std::string(name) + "\"");
}

bool Input::ButtonState(std::string_view name, bool Switch::*field) const {
  const Button& b = FindButton(name);
  // One matching source is enough: with return already held, pressing enter makes "Submit" go down
  // again.
  for (int key : b.keys)
    if (key >= 0 && keys_[static_cast<size_t>(key)].*field) return true;
  return b.mouse >= 0 && mouseButtons_[static_cast<size_t>(b.mouse)].*field;
}

bool Input::GetButton(std::string_view name) const {
  return ButtonState(name, &Switch::held);
}
bool Input::GetButtonDown(std::string_view name) const {
  return ButtonState(name, &Switch::down);
}
bool Input::GetButtonUp(std::string_view name) const {
  return ButtonState(name, &Switch::up);
}

const Touch& Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount())
    throw std::out_of_range("touch index " + std::to_string(index) +
                            " is not below the touch count " + std::to_string(TouchCount()));
  // The reference points into touches_, which the next Sample rebuilds, so callers must not keep
  // it.
  return touches_[static_cast<size_t>(index)];
}

float Input::RawKeyAxis(int negativeA, int negativeB, int positiveA, int positiveB) const {
  const auto held = [this](int k) { return keys_[static_cast<size_t>(k)].held; };
  const float negative = held(negativeA) || held(negativeB) ? 1.0f : 0.0f;
  const float positive = held(positiveA) || held(positiveB) ? 1.0f : 0.0f;
  // Opposite directions cancel to 0, while two keys of the same direction still count as 1.
  return positive - negative;
}

float Input::GetAxisRaw(std::string_view name) const {
  if (name == "Horizontal") return RawKeyAxis(Key("left"), Key("a"), Key("right"), Key("d"));
  if (name == "Vertical") return RawKeyAxis(Key("down"), Key("s"), Key("up"), Key("w"));
  return GetAxis(name);
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
  if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
  throw std::invalid_argument("unknown input axis \"" + std::string(name) + "\"");
}

void Input::UpdateAxis(float& value, float raw, float delta) const {
  if (raw == 0.0f) {
    value = MoveTowards(value, 0.0f, kAxisFall * delta);
    return;
  }
  // Reversing skips the way back to zero: at -0.6 with raw 1, the value restarts at 0 and rises
  // from there.
  if (value * raw < 0.0f) value = 0.0f;
  value = MoveTowards(value, raw, kAxisRise * delta);
}

bool Input::ApplyTouch(const TouchEvent& e) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.touch.fingerId == e.finger; });
  // A finger that went down or lifted in this sample shows that alone, where it happened;
  // whatever it does next waits, so that the press and the lift are each seen.
  if (it != fingers_.end() && it->touched && it->touch.phase != TouchPhase::Moved) return false;
  if (e.phase == TouchPhase::Began) {
    // A finger that goes down again without having lifted starts over.
    if (it != fingers_.end()) fingers_.erase(it);
    Finger f;
    f.touch.fingerId = e.finger;
    f.touch.phase = TouchPhase::Began;
    // A negative time means no tap has ended yet. The gap runs from the last lift to this press,
    // so a second press soon enough and near enough gets tapCount 2, a third 3.
    const bool multiTap = lastTap_.time >= 0.0 && now_ - lastTap_.time <= kMultiTapSeconds &&
                          Vector2::Distance(lastTap_.position, e.position) <= kMultiTapPixels;
    f.touch.tapCount = multiTap ? lastTap_.count + 1 : 1;
    f.lastChange = now_;
    fingers_.push_back(f);
    // push_back may have moved the elements, so the iterator is taken anew.
    it = fingers_.end() - 1;
  } else {
    // True counts the event as handled; false would defer it again in each sample.
    if (it == fingers_.end()) return true;  // nothing to move or lift
    // Stored as Moved for now; Sample decides between Moved and Stationary from the distance
    // covered. Moved also lets further events of this finger merge into this sample.
    it->touch.phase = e.phase == TouchPhase::Stationary ? TouchPhase::Moved : e.phase;
  }
  Touch& t = it->touch;
  it->touched = true;
  t.position = e.position;
  t.rawPosition = e.rawPosition.value_or(e.position);
  t.type = e.type;
  t.pressure = e.pressure;
  t.maximumPossiblePressure = e.maximumPossiblePressure;
  t.radius = e.radius;
  t.radiusVariance = e.radiusVariance;
  t.altitudeAngle = e.altitudeAngle;
  t.azimuthAngle = e.azimuthAngle;
  return true;
}

bool Input::ApplyMouse(const MouseEvent& e) {
  bool changedNow = false;
  for (const Switch& s : mouseButtons_) changedNow |= s.down || s.up;
  // A press or release is seen where the mouse was when the button changed, and a press
  // of a button after its release waits, so that the release is seen at all.
  if (changedNow && e.position && *e.position != mouse_) return false;
  // Only a press after a release waits. A release after a press is taken at once, since both edges
  // can show together.
  if (e.button && e.down && mouseButtons_[CheckedButton(*e.button)].up) return false;
  if (e.position) mouse_ = *e.position;
  if (e.button) mouseButtons_[CheckedButton(*e.button)].Set(e.down);
  return true;
}

void Input::Sample(float unscaledDelta) {
  now_ += unscaledDelta;
  for (Switch& s : mouseButtons_) s.NewFrame();
  for (Switch& s : keys_) s.NewFrame();
  // Lifted fingers stay listed for the sample they ended in and go at the start of the next.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (Finger& f : fingers_) {
    f.touched = false;
    f.previous = f.touch.position;
  }
  const Vector2 previousMouse = mouse_;

  // Deferred events come before the new ones, or a finger's old lift could be applied after its
  // next press.
  std::vector<InputEvent> work = std::move(deferred_);
  deferred_.clear();
  sampled_.clear();
  for (const Queued& q : pending_) {
    work.push_back(q.event);
    // Recorded on arrival only, so an event that is deferred does not appear again in a later
    // sample.
    if (!q.derived) sampled_.push_back(q.event);
  }
  pending_.clear();
  std::vector<int> waiting;      // fingers whose later events wait for the next sample
  bool mouseWaits = false;       // once one mouse event waits, the later ones wait behind it
  std::vector<int> waitingKeys;  // keys released in this sample and pressed again
  for (const InputEvent& event : work) {
    if (const auto* touch = std::get_if<TouchEvent>(&event)) {
      if (!touchSupported_) continue;
      // Once one event of a finger waits, its later ones are not even tried. Press, move and lift
      // arriving together show Began now; the next sample merges the move and the lift into one
      // Ended.
      if (std::find(waiting.begin(), waiting.end(), touch->finger) != waiting.end() ||
          !ApplyTouch(*touch)) {
        waiting.push_back(touch->finger);
        deferred_.push_back(event);
      }
    } else if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
      if (mouseWaits || !ApplyMouse(*mouse)) {
        mouseWaits = true;
        deferred_.push_back(event);
      }
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
      if (key->key < 0 || key->key >= KeyNames::Count()) continue;
      Switch& s = keys_[static_cast<size_t>(key->key)];
      // A key that came up shows its release in this frame; pressed again, it goes down
      // in the next, as a finger and a mouse button do.
      if (std::find(waitingKeys.begin(), waitingKeys.end(), key->key) != waitingKeys.end() ||
          (key->down && s.up)) {
        waitingKeys.push_back(key->key);
        deferred_.push_back(event);
      } else {
        s.Set(key->down);
      }
    } else if (const auto* joystick = std::get_if<JoystickEvent>(&event)) {
      joystick_ = joystick->value;
    }
  }

  touches_.clear();
  for (Finger& f : fingers_) {
    Touch& t = f.touch;
    if (t.phase == TouchPhase::Began && f.touched) {
      t.deltaPosition = Vector2::Zero();
      t.deltaTime = 0.0f;
    } else {
      t.deltaPosition = t.position - f.previous;
      t.deltaTime = static_cast<float>(now_ - f.lastChange);
      const bool moved = t.deltaPosition != Vector2::Zero();
      // Began lasts one sample: a finger without new events becomes Stationary here. An Ended or
      // Canceled from this sample is kept.
      if (!f.touched || (t.phase == TouchPhase::Moved && !moved) || t.phase == TouchPhase::Began)
        t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
      if (moved) f.lastChange = now_;
    }
    // A canceled touch is no tap, so it does not count towards a multi-tap.
    if (t.phase == TouchPhase::Ended) lastTap_ = {now_, t.position, t.tapCount};
    touches_.push_back(t);
  }

  mouseDelta_ = mouse_ - previousMouse;
  // The axes follow the key state after this sample's events, so a key pressed now already moves
  // them.
  UpdateAxis(horizontal_, GetAxisRaw("Horizontal"), unscaledDelta);
  UpdateAxis(vertical_, GetAxisRaw("Vertical"), unscaledDelta);
  // Hooks run last because they read the finished sample, as the gesture layer does.
  for (auto& hook : sampleHooks_) hook();
}

}  // namespace tarn
