#pragma once
// ParticleSystem: a burst or a stream of small camera-facing squares (hit sparks, dust of
// a breaking object). Particles start at the object's position in random directions within
// a cone about its up axis, move at `speed` under `gravity`, and fade from `startColor` to
// `endColor` over their `lifetime`, in scaled game time. They live in world space: moving
// the object later does not move the ones already out. Drawn with `material` (the default
// look without one) as squares of `size` world units facing the main camera.
//
// `burst` particles come out at each Play (and at Start with `playOnAwake`); `rate` adds
// that many per second while playing, for `duration` seconds (0: until Stop). At most
// kMaxParticles are alive; more are not made. Randomness comes from the system's own
// generator (`seed`), so a system looks the same in every run and draws nothing from the
// game's shared one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace tarn {

class ParticleSystem final : public Component {
  TARN_KIND(ParticleSystem, Component)

 public:
  static constexpr int kMaxParticles = 4096;

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;  ///< seconds since it came out
  };

  int burst = 20;
  float rate = 0.0f;      ///< particles per second while playing
  float duration = 0.0f;  ///< seconds a stream lasts; 0: until Stop
  float lifetime = 1.0f;  ///< seconds
  float speed = 3.0f;     ///< world units per second
  float spread = 45.0f;   ///< degrees from the up axis, 0 to 180
  float size = 0.2f;      ///< world units
  Color startColor = Color::White();
  Color endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  Vector3 gravity = {0.0f, -9.81f, 0.0f};  ///< world units per second squared
  bool playOnAwake = true;
  Handle<Material> material;
  int seed = 1;

  /// Emits a burst and starts the stream.
  void Play();
  /// Ends the stream; particles already out live on.
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// Live particles, oldest first.
  const std::vector<Particle>& Particles() const { return particles_; }
  /// The colour of a particle of this age.
  Color ColorAt(float age) const;

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Authored values out of range, each at its field.
  std::string BurstProblem() const;
  std::string RateProblem() const;
  std::string DurationProblem() const;
  std::string LifetimeProblem() const;
  std::string SpreadProblem() const;
  std::string SizeProblem() const;

  friend class RenderRegistry;
  void Emit(int count);
  float Random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float playedFor_ = 0.0f;
  float owed_ = 0.0f;  // fraction of a particle the stream still owes
  uint32_t state_ = 0;
  int32_t registrySlot_ = -1;
};

}  // namespace tarn
