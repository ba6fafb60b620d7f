#pragma once
// AssetSource: an asset kind that is not read from data/NAME.json but from a file format of
// its own in a folder of the content ("meshes/Rock.obj", "textures/Crate.png"), or that is
// built in and named by a plain word ("cube"). Authored references name such assets like
// any other ("mesh": "meshes/Rock.obj"); the content loads each once per engine and
// --check reads every file of the source's folder. Sources register themselves from a
// static object beside their kind, like kinds do.

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Problem.h"

namespace tarn {

class Content;
class DataAsset;
class Engine;

struct AssetSource {
  /// Whether `ref` names an asset of this source.
  bool (*matches)(std::string_view ref) = nullptr;
  /// Makes the asset `ref` names in `engine`. On any problem (each with the file and the
  /// place in it) returns null.
  DataAsset* (*load)(const Content& content, Engine& engine, const std::string& ref,
                     ProblemList& problems) = nullptr;
  /// The folder and file extension whose files --check reads ("meshes", ".obj"); empty
  /// folder: none.
  std::string_view folder;
  std::string_view extension;
};

/// Adds a source; returns true so that it can initialise a static.
bool RegisterAssetSource(const AssetSource& source);
/// The source whose `matches` accepts `ref`, or null.
const AssetSource* FindAssetSource(std::string_view ref);
const std::vector<AssetSource>& AssetSources();

}  // namespace tarn
