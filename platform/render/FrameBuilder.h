#pragma once
// FrameBuilder: the CPU side of drawing. From the engine's main camera, its light and its
// enabled mesh renderers on active objects it culls what lies outside the view (by each
// mesh's bounds), sorts, and fills a RenderFrame. No graphics API is touched, so this runs
// and is tested headless.

#include <cstdint>
#include <vector>

namespace tarn {

class Engine;
class Material;
class Mesh;
struct DrawItem;
struct RenderFrame;

class FrameBuilder {
 public:
  /// Fills `frame` for the engine's screen; keeps the memory of its lists between frames.
  void Build(Engine& engine, RenderFrame& frame);

 private:
  struct Plane {
    float x, y, z, w;
  };
  // One group of opaque items sharing material, mesh and sub-mesh, in a small open-addressing
  // table that is emptied each frame: grouping costs a lookup per item, not a sort.
  struct Group {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    int subMesh = -1;  // -1: a free slot
    uint32_t index = 0;
  };
  struct DepthKey {
    float depth;
    uint32_t index;
  };
  uint32_t GroupOf(const DrawItem& item);
  void SortFarthestFirst(std::vector<DrawItem>& items);
  void GroupOpaque(RenderFrame& frame);

  Plane planes_[6]{};
  std::vector<Group> table_;
  std::vector<uint32_t> usedSlots_;
  std::vector<uint32_t> itemGroups_;
  std::vector<uint32_t> groupStarts_;
  std::vector<uint32_t> groupOrder_;
  std::vector<DepthKey> depthOrder_;
  // Each list swaps with its own spare, so both keep their memory between frames.
  std::vector<DrawItem> scratch_;
  std::vector<DrawItem> sorted_;
};

}  // namespace tarn
