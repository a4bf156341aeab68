// The size a pillar may be given, in the pillar dialog and in the pillar and
// wall settings: above 0, since a pillar of no size (or a negative one)
// would leave no figure, nor could it be picked. Another size is refused with
// kBadPillarSizeMessage.
#pragma once

#include "platform/cp932_literal.h"

inline constexpr auto& kBadPillarSizeMessage = "柱サイズの入力に誤りがあります！"_cp932;

constexpr bool IsPillarSize(float size)
{
    return size > 0.0f;
}
