#pragma once
// DecodeContext: what a field decoder needs from the loader: a place to report
// problems at the current JSON path, and deferred resolution of references (every
// object of a file must exist before references into it can be resolved).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/QuotedText.h"

namespace tarn {

class ConstantArg;
class Kind;
class Object;
struct OperationInfo;

class DecodeContext {
 public:
  virtual ~DecodeContext() = default;

  /// Reports a problem at the current path.
  void Problem(std::string message) {
    ++reported_;
    Report(std::move(message));
  }
  /// Problems reported so far: a reader compares it before and after a value to learn
  /// whether the value was refused.
  size_t Reported() const { return reported_; }

  /// Resolves `ref` ("#id", "#id:Kind", "#a/b", "templates/X.json", "data/X.json")
  /// once every object exists; `assign` receives a target that is-a `expected`.
  /// A problem is reported at the current path when it cannot be resolved.
  virtual void Reference(std::string ref, const Kind& expected,
                         std::function<void(Object*)> assign) = 0;

  /// The kind a reference string would resolve to, known from the string alone:
  /// GameObject for "#id", the named kind for "#id:Kind". Reports a problem and
  /// returns null when the string names no known kind or is not an object reference.
  virtual const Kind* ReferencedKind(std::string_view ref) = 0;

  /// Calls `check` once every field of the file is read, at the current path (a check
  /// that reads another object's fields). A context that reads one value calls it at once.
  virtual void AfterFields(std::function<void()> check) { check(); }
  /// A listener's constant that `target` judges (OperationInfo::targetedConstantProblem),
  /// given besides the AfterFields check of it: a loader keeps a template's, to ask them
  /// again of every instance after its overrides.
  virtual void TargetedConstant(Object& /*target*/, const OperationInfo& /*op*/,
                                std::shared_ptr<ConstantArg> /*constant*/) {}

  /// The number of the layer called `name` in this content, or -1 (a context without
  /// content knows none).
  virtual int LayerNamed(std::string_view /*name*/) { return -1; }
  /// Whether scene `name` is in this content's build list; a context without content
  /// cannot tell, and says so with no value.
  virtual std::optional<bool> SceneListed(std::string_view /*name*/) { return std::nullopt; }

  /// Pushes a path segment (a key or an index) for the problems reported inside.
  void Push(std::string segment) { path_.push_back(std::move(segment)); }
  void Pop() { path_.pop_back(); }
  /// The current path, a "/" before each segment ("/objects/0/name"), each escaped as
  /// AppendPathSegment does; empty at the top.
  std::string Path() const {
    std::string out;
    for (const std::string& s : path_) AppendPathSegment(out, s);
    return out;
  }

 protected:
  /// Keeps a problem at the current path.
  virtual void Report(std::string message) = 0;

  std::vector<std::string> path_;

 private:
  size_t reported_ = 0;
};

/// Scoped path segment.
class PathSegment {
 public:
  PathSegment(DecodeContext& ctx, std::string segment) : ctx_(ctx) {
    ctx_.Push(std::move(segment));
  }
  PathSegment(DecodeContext& ctx, size_t index) : ctx_(ctx) { ctx_.Push(std::to_string(index)); }
  ~PathSegment() { ctx_.Pop(); }
  PathSegment(const PathSegment&) = delete;
  PathSegment& operator=(const PathSegment&) = delete;

 private:
  DecodeContext& ctx_;
};

/// "a string (\"x\")", "a number (3)", "a list of 2 items", ... for messages about a JSON
/// value of the wrong type or shape.
std::string DescribeJson(const Json& value);

}  // namespace tarn
