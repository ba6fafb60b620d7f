#pragma once
// AnimatorController: an authored state graph as a data asset
// ("data/CharacterAnimator.json"): its parameters with their defaults, its states (a
// clip each), the state entered first, and the transitions between them, from one state
// or from any state. Checked once its file is read (CheckFields); the Animator reads it
// through Graph().

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorGraph.h"
#include "platform/animation/AnimatorParameter.h"
#include "platform/animation/AnimatorState.h"
#include "platform/animation/AnimatorTransition.h"
#include "platform/core/DataAsset.h"

namespace tarn {

class AnimatorController final : public DataAsset {
  TARN_KIND(AnimatorController, DataAsset)

 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  /// The state entered first; empty: the first of `states`.
  std::string defaultState;
  /// Transitions from any state, tried before the current state's own.
  std::vector<AnimatorTransition> anyState;

  /// The compiled graph, built on first use. Code that edits the fields afterwards
  /// calls Rebuild; animators bound before keep the graph they were bound to until they
  /// are given the controller again.
  const AnimatorGraph& Graph();
  /// Problems found building the graph ("/states/0/transitions/1/to: no state ..."),
  /// for a controller built in code; a loaded one reports them as content problems.
  const std::vector<std::string>& GraphProblems();
  void Rebuild();

  void CheckFields(DecodeContext& ctx, const RefusedFields& refused) override;

 private:
  std::shared_ptr<const AnimatorGraph> graph_;
  std::vector<std::string> problems_;

  friend class Animator;
  std::shared_ptr<const AnimatorGraph> SharedGraph();
};

}  // namespace tarn
