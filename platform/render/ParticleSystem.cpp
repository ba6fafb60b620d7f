/*
 * Simulates particles on the CPU and keeps them in one list, oldest first, while the render
 * registry knows the system only while it is enabled. Play emits the burst and resets the stream's
 * clock; Update then moves and ages what is out, drops the dead and emits what the rate has
 * earned. Both emit through Emit, which holds the cap and draws directions from the system's own
 * generator. The field checks only report bad values, so the running code limits the numbers again
 * where it uses them.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/core/RangeProblem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Transform.h"

namespace tarn {

TARN_DEFINE_KIND(ParticleSystem) {
  kind.Menu("Effects/Particle System")
      .Field("burst", &ParticleSystem::burst)
      .Field("rate", &ParticleSystem::rate)
      .Field("duration", &ParticleSystem::duration)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("spread", &ParticleSystem::spread)
      .Field("size", &ParticleSystem::size)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("material", &ParticleSystem::material)
      .Field("seed", &ParticleSystem::seed)
      .Op<&ParticleSystem::Play>("Play")
      .Op<&ParticleSystem::Stop>("Stop")
      .Check<&ParticleSystem::BurstProblem>("burst")
      .Check<&ParticleSystem::RateProblem>("rate")
      .Check<&ParticleSystem::DurationProblem>("duration")
      .Check<&ParticleSystem::LifetimeProblem>("lifetime")
      .Check<&ParticleSystem::SpreadProblem>("spread")
      .Check<&ParticleSystem::SizeProblem>("size");
}

std::string ParticleSystem::BurstProblem() const {
  return BelowZeroProblem("burst", burst);
}
std::string ParticleSystem::RateProblem() const {
  return BelowZeroProblem("rate", rate);
}
std::string ParticleSystem::DurationProblem() const {
  return BelowZeroProblem("duration", duration);
}
std::string ParticleSystem::LifetimeProblem() const {
  return BelowZeroProblem("lifetime", lifetime);
}
std::string ParticleSystem::SpreadProblem() const {
  return OutsideRangeProblem("spread", spread, 0.0f, 180.0f, "degrees");
}
std::string ParticleSystem::SizeProblem() const {
  return BelowZeroProblem("size", size);
}

namespace {

// Authored numbers are read into their ranges here, once, where they are used.
float NonNegative(float v) {
  // NaN and infinity both become 0, so an infinite lifetime ends particles at once; std::max alone
  // would let NaN through.
  return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

}  // namespace

float ParticleSystem::Random01() {
  // xorshift32; never left at 0, which it could not leave.
  if (state_ == 0) state_ = static_cast<uint32_t>(seed) * 2654435761u | 1u;
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

Color ParticleSystem::ColorAt(float age) const {
  const float life = NonNegative(lifetime);
  // A lifetime of 0 gives the end colour instead of dividing by zero.
  return Color::Lerp(startColor, endColor, life > 0.0f ? age / life : 1.0f);
}

void ParticleSystem::Emit(int count) {
  const Transform& t = GetTransform();
  const Vector3 origin = t.Position();
  const Quaternion turn = t.Rotation();
  // With a spread of 0 every particle goes straight along the up axis, 90 covers the upper half of
  // the sphere and 180 all of it.
  const float cone = Clamp(std::isfinite(spread) ? spread : 0.0f, 0.0f, 180.0f) * kDeg2Rad;
  const float v = NonNegative(speed);
  const int room = kMaxParticles - static_cast<int>(particles_.size());
  for (int i = 0; i < std::min(count, room); ++i) {
    // Uniform over the cap of the sphere within `cone` of the up axis.
    const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(cone));
    // Rounding may take the difference slightly below zero, which would make the root NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    // Each particle takes two random numbers, height first and then angle; changing their number
    // or order changes how every seed looks.
    const float phi = 2.0f * kPi * Random01();
    const Vector3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    particles_.push_back({origin, turn * local * v, 0.0f});
  }
}

// Live particles and the generator's state are kept, so playing again adds a new burst with
// different directions to the one still out.
void ParticleSystem::Play() {
  playing_ = true;
  playedFor_ = 0.0f;
  owed_ = 0.0f;
  Emit(std::max(burst, 0));
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  const float dt = GetEngine().Time().DeltaTime();
  const float life = NonNegative(lifetime);
  for (Particle& p : particles_) {
    // Velocity is updated before position, so gravity already counts in this frame's movement.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  // Ages only grow and particles come out in order, so the dead are a prefix.
  const auto alive = std::find_if(particles_.begin(), particles_.end(),
                                  [life](const Particle& p) { return p.age < life; });
  // Done before emitting, so the places of the dead count as room for new particles.
  particles_.erase(particles_.begin(), alive);
  // Leaving only here lets particles already out move and expire after the stream has ended.
  if (!playing_) return;
  // Only the part of this frame inside the duration emits.
  const float before = playedFor_;
  playedFor_ += dt;
  float span = dt;
  const float d = NonNegative(duration);
  if (d > 0.0f && playedFor_ >= d) {
    // With a duration of 1, 0.9 seconds played and a frame of 0.25, only the remaining 0.1 seconds
    // emit.
    span = std::max(0.0f, d - before);
    playing_ = false;
  }
  owed_ += NonNegative(rate) * span;
  // The fraction is carried over: at a rate of 30 and 60 frames per second, half a particle is
  // owed each frame and one comes out every second frame. The limit keeps the conversion to int in
  // range.
  const int whole = static_cast<int>(std::min(owed_, static_cast<float>(kMaxParticles)));
  owed_ -= static_cast<float>(whole);
  // Particles that find no room are dropped, not owed, since they were already subtracted above.
  Emit(whole);
}

void ParticleSystem::OnEnable() {
  RenderRegistry::Of(GetEngine()).Add(*this);
}

void ParticleSystem::OnDisable() {
  RenderRegistry::Of(GetEngine()).Remove(*this);
}

}  // namespace tarn
