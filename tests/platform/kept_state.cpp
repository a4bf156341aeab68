/*
 * Registers the platform's hooks and switches for restoring around each test.
 */
#include "tests/platform/platform_state.h"

namespace {

const bool kept = state_guard::Install(PlatformState());

}  // namespace
