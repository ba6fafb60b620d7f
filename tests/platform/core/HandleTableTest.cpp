#include "platform/core/HandleTable.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Handle.h"

namespace tarn::test {
namespace {

class PlainObject final : public Object {
 public:
  const Kind& GetKind() const override { return Object::StaticKind(); }
  std::string DebugName() const override { return "plain"; }
};

// Tests only: gives a free slot the generation it would have after that many reuses,
// instead of running 2^32 of them.
void AgeFreeSlot(HandleSlot& slot, uint32_t generation) {
  ASSERT_EQ(slot.target, nullptr) << "only a free slot can be aged";
  slot.generation = generation;
}

TEST(HandleTableTest, ASlotIsReusedUntilItsGenerationWouldWrapThenRetired) {
  HandleTable table;
  PlainObject first, reused, last, after;
  table.Register(first);
  const Handle<Object> stale(&first);
  HandleSlot* const slot = stale.RawSlot();
  table.Release(first);

  // The most recently freed slot comes back first, with the next generation.
  table.Register(reused);
  const Handle<Object> second(&reused);
  ASSERT_EQ(second.RawSlot(), slot);
  EXPECT_EQ(second.RawGeneration(), stale.RawGeneration() + 1);
  table.Release(reused);

  AgeFreeSlot(*slot, HandleTable::kLastGeneration);
  table.Register(last);
  const Handle<Object> lastHandle(&last);
  ASSERT_EQ(lastHandle.RawSlot(), slot);
  table.Release(last);

  // Wrapping around would hand out the first object's generation again.
  table.Register(after);
  EXPECT_NE(Handle<Object>(&after).RawSlot(), slot);
  EXPECT_EQ(stale.Get(), nullptr);
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_EQ(lastHandle.Get(), nullptr);
  EXPECT_FALSE(last.Alive());
  EXPECT_TRUE(after.Alive());
  EXPECT_EQ(table.LiveCount(), 1u);
}

}  // namespace
}  // namespace tarn::test
