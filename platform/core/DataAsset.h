#pragma once
// DataAsset: an authored data object that belongs to the project rather than to a
// scene ("data/LevelsData.json"). Loaded once per engine and kept while it lives.

#include <string>

#include "platform/core/Kind.h"

namespace tarn {

class DecodeContext;
class Engine;
class RefusedFields;

class DataAsset : public Object {
  TARN_KIND(DataAsset, Object)

 public:
  /// The asset's name: its file name without extension.
  const std::string& Name() const { return name_; }
  std::string DebugName() const override { return "data/" + name_ + ".json"; }
  Engine& GetEngine() const { return *engine_; }
  /// Called by the loader once every field of the file is read (even after problems),
  /// to report what involves several fields: a name that must match another's entry.
  /// `refused` are the fields whose problems were reported already.
  virtual void CheckFields(DecodeContext&, const RefusedFields& /*refused*/) {}

 protected:
  DataAsset() = default;

 private:
  friend class Engine;
  std::string name_;
  Engine* engine_ = nullptr;
};

}  // namespace tarn
