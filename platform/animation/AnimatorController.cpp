/*
 * Compiles an authored controller into its graph on either of two routes. When a file is read,
 * CheckFields builds at once and sends problems to the reader's context. Otherwise SharedGraph
 * builds at the first request and gathers problems in problems_. Both fill the same cached
 * pointer, so later requests reuse that graph until it is dropped.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/DecodeContext.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(AnimatorController) {
  kind.Field("parameters", &AnimatorController::parameters)
      .Field("states", &AnimatorController::states)
      .Field("defaultState", &AnimatorController::defaultState)
      .Field("anyState", &AnimatorController::anyState);
}

namespace {

// Keeps the problems of a build outside any file as "path: message".
class CollectingContext final : public DecodeContext {
 public:
  explicit CollectingContext(std::vector<std::string>& out) : out_(out) {}
  void Report(std::string message) override {
    const std::string path = Path();
    out_.push_back(path.empty() ? message : path + ": " + message);
  }
  // The setter goes unused: a reference met here becomes a problem and its target stays as it was.
  void Reference(std::string ref, const Kind&, std::function<void(Object*)>) override {
    Problem("\"" + ref + "\" cannot be resolved here");
  }
  const Kind* ReferencedKind(std::string_view ref) override {
    Problem("\"" + std::string(ref) + "\" cannot be resolved here");
    return nullptr;
  }

 private:
  std::vector<std::string>& out_;
};

}  // namespace

void AnimatorController::CheckFields(DecodeContext& ctx, const RefusedFields& refused) {
  problems_.clear();
  graph_ = std::make_shared<const AnimatorGraph>(AnimatorGraph::Build(*this, ctx, refused));
}

std::shared_ptr<const AnimatorGraph> AnimatorController::SharedGraph() {
  if (graph_ == nullptr) {
    problems_.clear();
    CollectingContext ctx(problems_);
    graph_ = std::make_shared<const AnimatorGraph>(AnimatorGraph::Build(*this, ctx));
  }
  return graph_;
}

const AnimatorGraph& AnimatorController::Graph() {
  return *SharedGraph();
}

const std::vector<std::string>& AnimatorController::GraphProblems() {
  // Building first matters: problems_ is filled only as a side effect of the build.
  SharedGraph();
  return problems_;
}

void AnimatorController::Rebuild() {
  // Drops only this owner's share, so other holders keep the old graph alive. The next request
  // builds a new one and clears the old problems.
  graph_ = nullptr;
}

}  // namespace tarn
