// Tests that draw text or use windows need the toolkit's application object.
#pragma once

namespace qv {

// Creates the process's application object once (offscreen when there is no
// display and QT_QPA_PLATFORM is unset) and puts LC_NUMERIC back to "C".
void EnsureGuiForTests();

}  // namespace qv
