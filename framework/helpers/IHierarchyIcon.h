#pragma once

#include <string_view>

namespace tarn {

/// Implemented by the framework's base kinds: the icon the editor's hierarchy shows
/// beside an object holding such a component.
class IHierarchyIcon {
 public:
  virtual ~IHierarchyIcon() = default;

  /// Name of the icon in the editor's icon set; fixed per base kind.
  virtual std::string_view EditorIconPath() const = 0;
};

}  // namespace tarn
