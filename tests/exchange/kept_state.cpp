/*
 * Installs the model state guard during static initialization.
 */
#include "tests/model/model_state.h"

namespace {

// Kept only so its initializer runs.
const bool kept = state_guard::Install(ModelState());

}  // namespace
