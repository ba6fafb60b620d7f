/*
 * Defines the component's kind with no fields or operations registered.
 */
#include "tests/support/HookComponent.h"

#include "platform/core/KindBuilder.h"

namespace tarn::test {

TARN_DEFINE_KIND(HookComponent) {}

}  // namespace tarn::test
