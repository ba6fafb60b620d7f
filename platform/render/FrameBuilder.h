#pragma once
// FrameBuilder: the CPU side of drawing. From the engine's main camera, its light and its
// enabled mesh renderers on active objects it culls what lies outside the view (by each
// mesh's bounds), sorts, and fills a RenderFrame. No graphics API is touched, so this runs
// and is tested headless.

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/RenderFrame.h"

namespace tarn {

class Engine;
class Material;
class Mesh;
class MeshRenderer;
class RenderRegistry;
class Transform;

class FrameBuilder {
 public:
  /// Fills `frame` for the engine's screen; keeps the memory of its lists between frames.
  void Build(Engine& engine, RenderFrame& frame);

 private:
  // The view volume in the camera's space (x right, y up, z ahead), symmetric about its
  // z axis: a sphere lies outside when it is wholly before the near plane, beyond the far
  // one, or past a side (|x| cos h - z sin h > r, for h half the opening).
  struct ViewVolume {
    float toView[3][4];  // world to camera space, by rows
    float nearZ, farZ;
    float cosX, sinX, cosY, sinY;

    float Row(int row, Vector3 p) const {
      return toView[row][0] * p.x + toView[row][1] * p.y + toView[row][2] * p.z + toView[row][3];
    }
  };
  // What one registered renderer draws with one of its sub-meshes, kept between frames in
  // drawing order, so that a frame writes each item once, already in its group's place.
  // The pointers hold while the registry's revision stands: a renderer leaves it before it
  // goes, and meshes and materials live as long as the engine. Each frame checks every
  // entry against its renderer's draw revision, its mesh's revision and its material's
  // transparency; any difference lays the entries out again.
  struct Entry {
    const Transform* transform = nullptr;  // the renderer's
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    // The mesh's bounding sphere in its own space.
    Vector3 centre;
    float radius = 0.0f;
    uint32_t slot = 0;  // the renderer's in the registry
    uint32_t drawRevision = 0;
    uint32_t meshRevision = 0;
    uint16_t subMesh = 0;
    bool draws = false;  // false: the renderer has no mesh or no sub-mesh to draw
    bool transparent = false;
  };
  struct GroupKey {
    const Material* material;
    const Mesh* mesh;
    int subMesh;
  };
  // One group of keys sharing material, mesh and sub-mesh, in a small open-addressing
  // table that is emptied after each use: grouping costs a lookup per key, not a sort.
  struct Group {
    GroupKey key{nullptr, nullptr, -1};  // subMesh -1: a free slot
    uint32_t index = 0;
  };

  void LayOut(const RenderRegistry& registry);
  /// Appends every entry's item that is in view; false when an entry no longer matches its
  /// renderer (the lists are then partly filled).
  bool AddRenderers(const RenderRegistry& registry, RenderFrame& frame);
  /// Where each of `keys` goes so that equal keys follow each other: groups ordered by
  /// material, then by first appearance; keys within a group in their order. Fills
  /// `places_`.
  void PlaceInGroups(const std::vector<GroupKey>& keys);
  uint32_t GroupOf(const GroupKey& key);
  void SortFarthestFirst(std::vector<DrawItem>& items);

  ViewVolume volume_{};
  const RenderRegistry* laidOutFor_ = nullptr;
  uint64_t laidOutRevision_ = 0;
  std::vector<Entry> entries_;
  // Lay-out and grouping scratch, kept for its memory.
  std::vector<Entry> opaqueEntries_;
  std::vector<Entry> otherEntries_;
  std::vector<GroupKey> keys_;
  std::vector<uint32_t> places_;
  std::vector<Group> table_;
  std::vector<uint32_t> usedSlots_;
  std::vector<uint32_t> groupStarts_;
  std::vector<uint32_t> groupOrder_;
  // Transparent items' sort keys: the depth's key above, the index below.
  std::vector<uint64_t> depthOrder_;
  std::vector<uint64_t> depthSpare_;
  // Each list swaps with its own spare, so both keep their memory between frames.
  std::vector<DrawItem> sorted_;
};

}  // namespace tarn
