#pragma once
// ListenerConstant: a template listener's constant argument that its target judges
// (OperationInfo::targetedConstantProblem). A template keeps those of its listeners so that
// each instance asks them again of its own copies: its overrides may change the target's
// fields (an animator's controller).

#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Kind.h"

namespace tarn {

struct ListenerConstant {
  Handle<Object> owner;  ///< the component whose field holds the listener
  std::string field;     ///< that field: an override of it replaces the listener
  Handle<Object> target;
  const OperationInfo* operation = nullptr;
  std::shared_ptr<ConstantArg> constant;
  std::string where;  ///< "template \"templates/X.json\" at /components/1/onHit/0/arg"
};

}  // namespace tarn
