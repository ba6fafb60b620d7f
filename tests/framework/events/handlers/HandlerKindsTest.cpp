/*
 * Looks up handler kinds by name in the global registry and compares their metadata with a table
 * of expected values. The rows fall into two groups: those derived from BaseHandler have a menu
 * path and an "Events" header, while the three per-frame and physics ones derive straight from
 * Component and have neither. Renaming a class, an event field or a menu entry means changing its
 * row here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Kind.h"

namespace tarn {
namespace {

// Level authors place handlers by class name and wire their events by field name; the
// menu entry and the header are what the authoring tools show.
struct KindCase {
  std::string name;
  std::string base;
  std::string menu;  // empty: no entry
  std::vector<std::string> events;
  // Empty means the first event has no header.
  std::string header;  // above the first event
};

TEST(HandlerKinds, AreRegisteredWithTheirEventsMenuAndHeader) {
  const std::vector<KindCase> cases = {
      {"OnCreatedHandler",
       "BaseHandler",
       "Tarn/Core/Events/Handlers/Behaviours/On Created Handler",
       {"onCreated"},
       "Events"},
      {"OnFirstFrameHandler",
       "BaseHandler",
       "Tarn/Core/Events/Handlers/Behaviours/On First Frame Handler",
       {"onFirstFrame"},
       "Events"},
      {"OnObjectTouchedHandler",
       "BaseHandler",
       "Tarn/Core/Events/Handlers/Behaviours/On Object Touch Handler",
       {"onObjectTouched"},
       "Events"},
      {"OnScreenTouchedHandler",
       "BaseHandler",
       "Tarn/Core/Events/Handlers/Global/On Screen Touched Handler",
       {"onTouch", "onTouchEnded"},
       "Events"},
      {"OnContactEnterHandler",
       "BaseHandler",
       "Tarn/Core/Events/Handlers/Collisions/On Contact Enter Handler",
       {"onContactEnter"},
       "Events"},
      {"OnContactExitHandler",
       "BaseHandler",
       "Tarn/Core/Events/Handlers/Collisions/On Contact Exit Handler",
       {"onContactExit"},
       "Events"},
      {"OnContactStayHandler",
       "BaseHandler",
       "Tarn/Core/Events/Handlers/Collisions/On Contact Stay Handler",
       {"onContactStay"},
       "Events"},
      {"OnZoneEnterHandler",
       "BaseHandler",
       "Tarn/Core/Events/Handlers/Triggers/On Zone Enter Handler",
       {"onZoneEnter"},
       "Events"},
      {"EveryFrameHandler", "Component", "", {"Actions"}, ""},
      {"AfterFrameHandler", "Component", "", {"Action"}, ""},
      {"PhysicsStepHandler", "Component", "", {"Action"}, ""},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Kind* kind = Registry::Global().Find(c.name);
    // A missing kind ends the test here, since the checks below dereference the pointer.
    ASSERT_NE(kind, nullptr);
    EXPECT_FALSE(kind->IsAbstract());
    EXPECT_TRUE(kind->IsA(c.base));
    // This works in both directions: a row with base Component fails if its kind has become a
    // BaseHandler.
    EXPECT_EQ(kind->IsA("BaseHandler"), c.base == "BaseHandler");
    // The text is compared literally and need not follow the class name: OnObjectTouchedHandler is
    // listed as "On Object Touch Handler".
    EXPECT_EQ(kind->MenuPath(), c.menu);
    std::vector<std::string> events;
    for (const FieldInfo* f : kind->EventFields()) events.push_back(f->Name());
    // Order counts as well as names, so onTouch has to come before onTouchEnded.
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(kind->EventFields().front()->Header(), c.header);
  }
}

}  // namespace
}  // namespace tarn
