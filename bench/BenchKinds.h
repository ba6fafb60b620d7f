#pragma once
// Plain data components shared by the instantiation and scene-loading benchmarks:
// a few authored fields each, no per-frame work.

#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace tarn::bench {

class BenchHealth : public Component {
  TARN_KIND(BenchHealth, Component)

 public:
  int hp = 100;
  float regen = 0.0f;
};

class BenchMover : public Component {
  TARN_KIND(BenchMover, Component)

 public:
  Vector3 velocity;
  float speed = 1.0f;
};

class BenchLabel : public Component {
  TARN_KIND(BenchLabel, Component)

 public:
  std::string label;
  bool visible = true;
};

}  // namespace tarn::bench
