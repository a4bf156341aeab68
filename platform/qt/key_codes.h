// Between Windows key codes and the toolkit's key numbers (for the layer's
// implementation files; plain ints, so no toolkit header is needed here).
#pragma once

namespace qv {

// 0 when the key has no counterpart.
int QtKeyOfVirtualKey(int key);
int VirtualKeyOfQtKey(int qtKey);

}  // namespace qv
