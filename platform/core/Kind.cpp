/*
 * Answers questions about a kind by walking its base chain from the kind itself to the root, and
 * flattens that chain into base-first lists on first use. One pass fills all the lists, so a kind
 * and its bases must be fully described before any cached accessor is called. The registry maps
 * class names to kinds by pointer and owns none of them, so a registered kind must outlive its use
 * there.
 */
#include "platform/core/Kind.h"

#include <algorithm>
#include <cassert>

#include "platform/core/DecodeContext.h"

namespace tarn {

// Compares addresses, so two kinds that share a name stay distinct here but not in the overload by
// name.
bool Kind::IsA(const Kind& other) const {
  for (const Kind* k = this; k != nullptr; k = k->base_)
    if (k == &other) return true;
  return false;
}

bool Kind::IsA(std::string_view name) const {
  for (const Kind* k = this; k != nullptr; k = k->base_)
    if (k->name_ == name) return true;
  return false;
}

// The nearest kind wins: a derived field hides a base field of the same name, though AllFields
// lists both.
const FieldInfo* Kind::FindField(std::string_view name) const {
  for (const Kind* k = this; k != nullptr; k = k->base_)
    for (const auto& f : k->fields_)
      if (f->Name() == name) return f.get();
  return nullptr;
}

void Kind::CacheFields() const {
  if (fieldsCached_) return;
  std::vector<const Kind*> chain;
  for (const Kind* k = this; k != nullptr; k = k->base_) chain.push_back(k);
  // The chain was collected derived-first, so it is read backwards: for C over B over Object, the
  // lists get Object's entries, then B's, then C's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const auto& f : (*it)->fields_) {
      allFields_.push_back(f.get());
      if (f->IsEvent()) eventFields_.push_back(f.get());
      if (f->HasReferences()) referenceFields_.push_back(f.get());
    }
    allRequirements_.insert(allRequirements_.end(), (*it)->requirements_.begin(),
                            (*it)->requirements_.end());
    // Checks are stored by value, so adding one to a kind after this could move them and leave
    // these pointers dangling.
    for (const auto& c : (*it)->checks_) allChecks_.push_back(&c);
  }
  fieldsCached_ = true;
}

const std::vector<const FieldInfo*>& Kind::AllFields() const {
  CacheFields();
  return allFields_;
}

const std::vector<const FieldInfo*>& Kind::ReferenceFields() const {
  CacheFields();
  return referenceFields_;
}

const std::vector<Requirement>& Kind::AllRequirements() const {
  CacheFields();
  return allRequirements_;
}

const std::vector<const Kind::AuthoredCheck*>& Kind::AllChecks() const {
  CacheFields();
  return allChecks_;
}

std::vector<const OperationInfo*> Kind::FindOperations(std::string_view name) const {
  std::vector<const OperationInfo*> out;
  for (const Kind* k = this; k != nullptr; k = k->base_)
    for (const auto& op : k->operations_)
      if (op->name == name) out.push_back(op.get());
  return out;
}

const std::vector<const FieldInfo*>& Kind::EventFields() const {
  CacheFields();
  return eventFields_;
}

// Built on first call, so static registrars in any source file can use it whatever their
// initialisation order.
Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

void Registry::Add(const Kind& kind) {
  [[maybe_unused]] auto [it, added] = byName_.emplace(std::string(kind.Name()), &kind);
  assert(added && "two kinds share one class name");
}

const Kind* Registry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<const Kind*> Registry::All() const {
  std::vector<const Kind*> out;
  out.reserve(byName_.size());
  for (const auto& [name, kind] : byName_) out.push_back(kind);
  // The hash map has no fixed iteration order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end(),
            [](const Kind* a, const Kind* b) { return a->Name() < b->Name(); });
  return out;
}

// The null base ends every chain walk.
const Kind& ObjectKind() {
  static const Kind kind("Object", nullptr);
  return kind;
}

const Kind& Object::StaticKind() {
  return ObjectKind();
}

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool (" + value.dump() + ")";
    case Json::value_t::string:
      return "a string (" + value.dump() + ")";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number (" + value.dump() + ")";
    case Json::value_t::array:
      // The count tells a list of the wrong length from one of the wrong things.
      return value.size() == 1 ? "a list of 1 item"
                               : "a list of " + std::to_string(value.size()) + " items";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

}  // namespace tarn
