/*
 * Fills the physics settings from one parsed document in two passes: the layer names first, then
 * the other keys one by one, because ignored pairs are stored as layer numbers looked up by name.
 * A context object carries the current JSON path through the codecs and adds each problem to the
 * caller's list. Reading goes on after a bad value, so one run can report several mistakes. The
 * codecs return nothing, so a decode counts as failed when the context's problem count has moved.
 */
#include "platform/content/PhysicsFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Content.h"
#include "platform/content/JsonReader.h"
#include "platform/core/Codec.h"
#include "platform/core/DecodeContext.h"
#include "platform/core/FloatText.h"
#include "platform/core/QuotedText.h"
#include "platform/time/Clock.h"

namespace tarn {

namespace {

// Problems at the current path of one settings file, which holds no references.
class SettingsContext final : public DecodeContext {
 public:
  SettingsContext(std::string file, ProblemList& problems)
      : file_(std::move(file)), problems_(problems) {}

  // Refused on the spot: `assign` is dropped uncalled, so nothing is left to resolve after the
  // file is read.
  void Reference(std::string, const Kind&, std::function<void(Object*)>) override {
    Problem("references are not allowed here");
  }
  const Kind* ReferencedKind(std::string_view) override {
    Problem("references are not allowed here");
    return nullptr;
  }

 private:
  // Path() is what the live PathSegment objects have built up, such as /ignoreCollisions/0/1, so a
  // segment must stay in scope while its value is decoded.
  void Report(std::string message) override {
    problems_.push_back({file_, Path(), std::move(message)});
  }

  std::string file_;
  ProblemList& problems_;
};

// The names of the "layers" object in the order they stand in `text`: Json sorts its keys,
// and the name written first is the one that keeps a layer number.
std::vector<std::string> LayerNamesInFileOrder(std::string_view text, const Json& layers) {
  std::vector<std::string> names;
  // A second parse of the same text, into a type that keeps insertion order. With exceptions off a
  // failure gives a discarded value, and `names` stays empty for the fallback below.
  const auto ordered = nlohmann::ordered_json::parse(text, nullptr, false);
  if (const auto it = ordered.find("layers"); !ordered.is_discarded() && it != ordered.end())
    for (const auto& [name, value] : it->items()) names.push_back(name);
  // The text parsed once already, so the counts agree; if not, sorted order still reads
  // every name.
  if (names.size() != layers.size()) {
    names.clear();
    for (const auto& [name, value] : layers.items()) names.push_back(name);
  }
  return names;
}

// First come, first served: with {"B": 8, "A": 8}, B gets layer 8 and A is reported; sorted order
// would give the layer to A. A refused entry does not stop the ones after it.
void ReadLayers(const Json& layers, std::string_view text, PhysicsSettings& out,
                SettingsContext& ctx) {
  if (!layers.is_object())
    return ctx.Problem("expected an object of layer numbers {\"Name\": 8, ...}, got " +
                       DescribeJson(layers));
  for (const std::string& name : LayerNamesInFileOrder(text, layers)) {
    const Json& value = layers.at(name);
    PathSegment at(ctx, name);
    int layer = -1;
    const size_t before = ctx.Reported();
    Codec<int>::Decode(value, layer, ctx);
    // The entry ends here once decoding has complained, else the leftover -1 would draw a second
    // problem from the range test.
    if (ctx.Reported() != before) continue;
    if (!LayerMask::IsValidLayer(layer)) {
      ctx.Problem("expected a layer number from 0 to 31, got " + value.dump());
    } else if (name.empty()) {
      // LayerToName gives empty text for a layer without a name, so a layer stored with an empty
      // name would look free to the last test.
      ctx.Problem("a layer name may not be empty");
    } else if (const int taken = out.layers.NameToLayer(name); taken >= 0) {
      ctx.Problem("the name \"" + name + "\" is already layer " + std::to_string(taken));
    } else if (!out.layers.LayerToName(layer).empty()) {
      ctx.Problem("layer " + std::to_string(layer) + " is already named \"" +
                  std::string(out.layers.LayerToName(layer)) + "\"");
    } else {
      out.layers.Add(layer, name);
    }
  }
}

// Needs `out.layers` filled already. A name that ReadLayers refused can turn up here again as an
// unknown layer.
void ReadIgnoredPairs(const Json& pairs, PhysicsSettings& out, SettingsContext& ctx) {
  if (!pairs.is_array())
    return ctx.Problem("expected a list of layer name pairs [[\"A\", \"B\"], ...], got " +
                       DescribeJson(pairs));
  for (size_t i = 0; i < pairs.size(); ++i) {
    PathSegment at(ctx, i);
    const Json& pair = pairs[i];
    if (!pair.is_array() || pair.size() != 2) {
      ctx.Problem("expected a pair of layer names [\"A\", \"B\"], got " + DescribeJson(pair));
      continue;
    }
    // -1 marks a side that gave no layer. Both sides are looked up before the pair is judged, so
    // two wrong names give two problems.
    int layers[2] = {-1, -1};
    for (size_t side = 0; side < 2; ++side) {
      PathSegment sideAt(ctx, side);
      if (!pair[side].is_string()) {
        ctx.Problem("expected a layer name, got " + DescribeJson(pair[side]));
        continue;
      }
      const std::string name = pair[side].get<std::string>();
      layers[side] = out.layers.NameToLayer(name);
      if (layers[side] < 0) ctx.Problem("unknown layer \"" + name + "\"");
    }
    if (layers[0] >= 0 && layers[1] >= 0) out.ignoredPairs.emplace_back(layers[0], layers[1]);
  }
}

}  // namespace

// The result tells whether the file is there, not whether it was read well: a syntax error or a
// top-level list also returns true, with the reason in `problems`.
bool PhysicsFile::Read(const Content& content, PhysicsSettings& out, ProblemList& problems) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as a file
  // that is there and goes on to be read.
  if (!std::filesystem::exists(std::filesystem::symlink_status(content.Root() / kName, ec)))
    return false;
  std::string text;
  Json doc;
  if (!content.ReadText(kName, text, problems) ||
      !JsonReader::Parse(text, content.DisplayName(kName), doc, problems))
    return true;
  SettingsContext ctx(content.DisplayName(kName), problems);
  if (!doc.is_object()) {
    ctx.Problem("expected an object {\"gravity\": [x, y, z], ...}, got " + DescribeJson(doc));
    return true;
  }
  // Layers first: the pairs name them wherever they stand in the file.
  if (auto it = doc.find("layers"); it != doc.end()) {
    PathSegment at(ctx, "layers");
    ReadLayers(*it, text, out, ctx);
  }
  for (const auto& [key, value] : doc.items()) {
    PathSegment at(ctx, key);
    if (key == "layers") {
      continue;
    } else if (key == "gravity") {
      Codec<Vector3>::Decode(value, out.gravity, ctx);
    } else if (key == "fixedDeltaTime") {
      // Decoded into a copy, so a step that is a proper number but below the minimum never reaches
      // `out`.
      float step = out.fixedDeltaTime;
      const size_t before = ctx.Reported();
      Codec<float>::Decode(value, step, ctx);
      if (ctx.Reported() != before) continue;
      if (step < Clock::kMinFixedDeltaTime)
        ctx.Problem("the fixed step is at least " + FloatText(Clock::kMinFixedDeltaTime) +
                    " seconds, got " + value.dump());
      else
        out.fixedDeltaTime = step;
    } else if (key == "maxFixedSteps") {
      int steps = out.maxFixedSteps;
      const size_t before = ctx.Reported();
      Codec<int>::Decode(value, steps, ctx);
      if (ctx.Reported() != before) continue;
      // Both ends are accepted: 1 and 1000 pass, while 0 and 1001 are reported and leave the
      // earlier value.
      if (steps < 1 || steps > kMaxStepsLimit)
        ctx.Problem("expected a number of steps from 1 to " + std::to_string(kMaxStepsLimit) +
                    ", got " + value.dump());
      else
        out.maxFixedSteps = steps;
    } else if (key == "ignoreCollisions") {
      ReadIgnoredPairs(value, out, ctx);
    } else if (key == "queriesHitTriggers") {
      Codec<bool>::Decode(value, out.queriesHitTriggers, ctx);
    } else {
      // Reported rather than skipped, so that a misspelt key does not quietly leave its setting
      // unchanged.
      ctx.Problem("unknown key " + Quoted(key));
    }
  }
  return true;
}

}  // namespace tarn
