/*
 * Holds the listener list that authored data gives an event, and handles what goes wrong around a
 * raise. Bind supplies the owner, field name and engine that the failure, trace and path code
 * relies on; without an engine, listener exceptions are kept for the raiser instead of logged.
 * DecodeAuthored turns JSON into entries of target handle, operation and optional constant,
 * reporting problems through the context and leaving bad entries out. CopyAuthored followed by
 * RemapAuthored carries a list over to a copied object, and EncodeAuthored writes it back as JSON.
 */
#include "platform/core/Event.h"

#include <cassert>

#include "platform/core/Article.h"
#include "platform/core/Engine.h"
#include "platform/core/QuotedText.h"

namespace tarn {

// Keeps the address of `field`, not a copy, so the string must live as long as the binding. With a
// null engine the trace flag and the nesting counter are null too.
void EventBase::Bind(Object& owner, const std::string& field, Engine* engine) {
  owner_ = &owner;
  field_ = &field;
  engine_ = engine;
  traceFlag_ = engine != nullptr ? engine->GetTrace().EnabledFlag() : nullptr;
  nesting_ = engine != nullptr ? &engine->Raises() : nullptr;
}

// Stores a pointer to `op`, which must therefore outlive the listener. The target's kind has to be
// the operation's owner kind or derive from it; the assert checks this only in builds without
// NDEBUG.
void EventBase::AddAuthored(Object& target, const OperationInfo& op,
                            std::unique_ptr<ConstantArg> constant) {
  assert(target.GetKind().IsA(*op.owner));
  authored_.push_back({Handle<Object>(&target), op.invoke, &op, std::move(constant)});
}

// Call it from inside a catch handler, since std::current_exception is null elsewhere. Without an
// engine the first exception wins and later ones are dropped: if listeners 2 and 5 throw, the
// raiser gets that of 2.
bool EventBase::KeepForRaiser(std::exception_ptr& firstError) const {
  if (engine_ != nullptr) return false;
  if (!firstError) firstError = std::current_exception();
  return true;
}

void EventBase::ReportListenerFailure(Object& target, const AuthoredListener& listener,
                                      std::exception_ptr& firstError) const {
  if (KeepForRaiser(firstError)) return;
  engine_->ReportFailure(&target, listener.operation->name, std::current_exception());
}

void EventBase::ReportRuntimeFailure(std::exception_ptr& firstError) const {
  if (KeepForRaiser(firstError)) return;
  engine_->ReportFailure(owner_, field_ != nullptr ? *field_ : std::string("event"),
                         std::current_exception());
}

std::string EventBase::OwnerPath() const {
  if (owner_ == nullptr) return {};
  if (const auto* c = dynamic_cast<const Component*>(owner_)) return c->GetGameObject().Path();
  return owner_->DebugName();
}

// Needs a bound engine, because nesting_ is used unchecked. The result is false on both paths; the
// `cut` flag only decides whether the error is logged, so one chain logs it once.
bool EventBase::RefuseRaise() const {
  if (nesting_->cut) return false;
  // Cut once, the whole chain ends: listeners that each raise twice would otherwise
  // retry at the limit without end.
  nesting_->cut = true;
  engine_->GetLog().Error(
      (field_ != nullptr ? *field_ : std::string("an event")) + ": raises nest more than " +
          std::to_string(kMaxNesting) +
          " deep (does a listener raise its own event again?); the rest of this chain of "
          "raises is skipped",
      OwnerPath(), owner_ != nullptr ? std::string(owner_->GetKind().Name()) : std::string());
  return false;
}

void EventBase::TraceRaise(const Json* arg) const {
  if (engine_ == nullptr || owner_ == nullptr) return;
  engine_->GetTrace().Event(OwnerPath(), owner_->GetKind().Name(), field_ != nullptr ? *field_ : "",
                            arg);
}

// Each constant is cloned because every listener owns its own; remapping the copy then leaves the
// original's constants untouched.
void EventBase::CopyAuthored(const EventBase& other) {
  authored_.clear();
  authored_.reserve(other.authored_.size());
  for (const auto& l : other.authored_)
    authored_.push_back(
        {l.target, l.invoke, l.operation, l.constant ? l.constant->Clone() : nullptr});
}

// Targets that no longer exist are skipped and keep their dead handle. Constants are remapped as
// well, since an argument may itself refer to a copied object.
void EventBase::RemapAuthored(const RemapTable& table) {
  for (auto& l : authored_) {
    if (Object* o = l.target.Get()) l.target = Handle<Object>(table.Map(o));
    if (l.constant) l.constant->Remap(table);
  }
}

Json EventBase::EncodeAuthored() const {
  Json list = Json::array();
  for (const auto& l : authored_) {
    Json entry;
    Object* t = l.target.Get();
    // A target that is gone is written as null, so the entry and its position in the list survive.
    entry["target"] = t != nullptr ? Json(t->DebugName()) : Json(nullptr);
    entry["call"] = l.operation->name;
    if (l.constant) entry["arg"] = l.constant->Encode();
    list.push_back(std::move(entry));
  }
  return list;
}

namespace {

// Chooses between overloads by the JSON type alone. 2.5 fits only "float", while 3 fits "int" and
// "float" alike, so the candidate listed first gets it. A string also fits parameter types not
// named here, and null fits only references.
bool JsonFitsParam(const Json& j, const std::string& param) {
  if (j.is_boolean()) return param == "bool";
  if (j.is_number_integer()) return param != "bool" && param != "string";
  if (j.is_number()) return param == "float";
  if (j.is_string()) return param != "bool" && param != "int" && param != "float";
  return j.is_null() ? param.starts_with("reference") : true;
}

}  // namespace

void EventBase::DecodeAuthored(const Json& value, TypeKey argType, const std::string& argTypeName,
                               DecodeContext& ctx) {
  authored_.clear();
  if (!value.is_array())
    return ctx.Problem("expected a list of listeners, got " + DescribeJson(value));
  for (size_t i = 0; i < value.size(); ++i) {
    PathSegment at(ctx, i);
    const Json& entry = value[i];
    if (!entry.is_object()) {
      ctx.Problem("expected a listener {\"target\", \"call\", \"arg\"?}, got " +
                  DescribeJson(entry));
      continue;
    }
    // Collects every problem of the entry's keys before skipping it, so one load reports them all.
    bool ok = true;
    for (const auto& [key, v] : entry.items()) {
      if (key != "target" && key != "call" && key != "arg") {
        PathSegment keyAt(ctx, key);
        ctx.Problem("unknown listener key " + Quoted(key) +
                    " (a listener has target, call and arg)");
        ok = false;
      }
    }
    auto target = entry.find("target");
    auto call = entry.find("call");
    if (target == entry.end() || !target->is_string()) {
      ctx.Problem("a listener needs a \"target\" reference string");
      ok = false;
    }
    if (call == entry.end() || !call->is_string()) {
      ctx.Problem("a listener needs a \"call\" operation name");
      ok = false;
    }
    if (!ok) continue;
    const std::string ref = target->get<std::string>();
    const std::string name = call->get<std::string>();
    const Kind* kind;
    {
      PathSegment targetAt(ctx, "target");
      // A template's objects are only ever the copies its instances make: a call on the
      // template itself would reach nothing that plays.
      if (ref.starts_with("templates/")) {
        ctx.Problem("a listener's target cannot be a template (\"" + ref +
                    "\"): name an instance of it by its id");
        continue;
      }
      kind = ctx.ReferencedKind(ref);
    }
    if (kind == nullptr) continue;
    PathSegment callAt(ctx, "call");
    const auto candidates = kind->FindOperations(name);
    if (candidates.empty()) {
      ctx.Problem(std::string(kind->Name()) + " has no operation \"" + name + "\"");
      continue;
    }
    const OperationInfo* chosen = nullptr;
    std::unique_ptr<ConstantArg> constant;
    bool constantRead = false;  // read without a problem: the target may judge it too
    auto arg = entry.find("arg");
    if (arg != entry.end()) {
      for (const OperationInfo* op : candidates)
        if (op->paramType != nullptr && JsonFitsParam(*arg, op->paramTypeName())) {
          chosen = op;
          break;
        }
      // No overload fits the value: fall back to the last one that takes a parameter, so that its
      // decoder judges the value.
      if (chosen == nullptr)
        for (const OperationInfo* op : candidates)
          if (op->paramType != nullptr) chosen = op;
      if (chosen == nullptr) {
        ctx.Problem("operation \"" + name + "\" of " + std::string(kind->Name()) +
                    " takes no argument, but the listener gives an \"arg\"");
        continue;
      }
      // Takes "call" off the path so that problems read as "arg", its sibling. The Push below must
      // run before any `continue`, because callAt's destructor expects its segment to be there.
      ctx.Pop();
      {
        PathSegment argAt(ctx, "arg");
        const size_t before = ctx.Reported();
        if (arg->is_null() && !chosen->noneProblem.empty())
          ctx.Problem(chosen->noneProblem);
        else
          constant = chosen->decodeConstant(*arg, ctx);
        // A decoder may return a constant and still report a problem. Such a listener is kept, but
        // the further checks are skipped so that one bad value is not reported twice.
        constantRead = constant != nullptr && ctx.Reported() == before;
        if (constantRead && chosen->constantProblem != nullptr) {
          // Refused here, the value would only be refused again at every raise.
          if (std::string problem = chosen->constantProblem(constant->Get()); !problem.empty()) {
            ctx.Problem(std::move(problem));
            constant = nullptr;
          }
        }
      }
      ctx.Push("call");
      if (constant == nullptr) continue;
    } else {
      // Without an "arg", an operation taking exactly the event's type comes first, then one
      // without a parameter. An event passing an int can thus call a parameterless operation, but
      // not one that takes only a float.
      for (const OperationInfo* op : candidates)
        if (argType != nullptr && op->paramType == argType) chosen = op;
      if (chosen == nullptr)
        for (const OperationInfo* op : candidates)
          if (op->paramType == nullptr) chosen = op;
      if (chosen == nullptr) {
        const std::string wants = candidates.front()->paramTypeName();
        if (argType == nullptr) {
          ctx.Problem("operation \"" + name + "\" of " + std::string(kind->Name()) + " takes " +
                      WithArticle(wants) + ": give the listener an \"arg\"");
        } else {
          ctx.Problem("operation \"" + name + "\" of " + std::string(kind->Name()) + " takes " +
                      WithArticle(wants) + ", but the event passes " + WithArticle(argTypeName));
        }
        continue;
      }
    }
    // Added with an empty target first, because the reference callback below needs an entry to
    // fill in.
    authored_.push_back({Handle<Object>(), chosen->invoke, chosen, std::move(constant)});
    const size_t index = authored_.size() - 1;
    {
      PathSegment targetAt(ctx, "target");
      // The callback captures the index rather than a reference to the entry, since later
      // push_backs may reallocate authored_. The event itself must stay in place until the
      // reference is resolved.
      ctx.Reference(ref, *kind,
                    [this, index](Object* o) { authored_[index].target = Handle<Object>(o); });
    }
    if (constantRead && chosen->targetedConstantProblem != nullptr &&
        authored_[index].target.Get() != nullptr) {
      // The target's own fields (an animator's controller) may be read after this one.
      ctx.Pop();
      PathSegment argAt(ctx, "arg");
      // The deferred check gets its own copy, so it does not depend on this entry still being in
      // authored_ when it runs.
      std::shared_ptr<ConstantArg> copy = authored_[index].constant->Clone();
      ctx.TargetedConstant(*authored_[index].target.Get(), *chosen, copy);
      // `ctx` is captured by reference and must outlive the callback. The handle is looked up
      // again at that point, so a target destroyed meanwhile is skipped.
      ctx.AfterFields([&ctx, op = chosen, target = authored_[index].target, copy] {
        if (const Object* o = target.Get())
          if (std::string problem = op->targetedConstantProblem(*o, copy->Get()); !problem.empty())
            ctx.Problem(std::move(problem));
      });
      ctx.Push("call");
    }
  }
}

}  // namespace tarn
