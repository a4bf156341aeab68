#include "model/room_label.h"

#include <algorithm>
#include <cstdio>

#include "model/doc_settings.h"
#include "model/record_file.h"
#include "model/room_info.h"
#include "model/text_utils.h"
#include "platform/cp932_literal.h"

namespace {

constexpr auto& kJoMark = "帖"_cp932;

constexpr int kMaxHatchCode = 6;

}  // namespace

int RoomSizeMode(const RoomInfo& type)
{
    return type.sizeMode >= 0 && type.sizeMode <= 2 ? type.sizeMode : 0;
}

std::int16_t RoomOptionsWord(const RoomInfo& type)
{
    const int hatch = type.hatchCode >= 0 && type.hatchCode <= kMaxHatchCode ? type.hatchCode : 0;
    const int name = type.showName != 0 ? 1 : 0;
    return static_cast<std::int16_t>(hatch * 100 + name * 10 + RoomSizeMode(type));
}

COLORREF RoomColour(const DocSettings& settings, const RoomInfo& type)
{
    const int last = static_cast<int>(settings.roomColors.size()) - 1;
    return settings.roomColors[static_cast<std::size_t>(std::clamp<int>(type.colourIndex, 0, last))];
}

std::string JoText(double areaMm2)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.1f", areaMm2 / kMm2PerJo);
    std::string text = buffer;
    TrimTrailingZeros(&text);
    return text;
}

std::string RoomLabelText(const RoomInfo& type, double areaMm2)
{
    std::string label = type.showName != 0 ? type.name : std::string();
    switch (RoomSizeMode(type)) {
    case 1: label += JoText(areaMm2); break;
    case 2: label += JoText(areaMm2) + kJoMark; break;
    default: break;
    }
    return FitCp932(label, kRoomLabelMaxBytes);
}

std::string RoomNameOfLabel(const std::string& label, int drawName, int sizeMode, double areaMm2,
                            double storedAreaMm2)
{
    if (drawName == 0)
        return std::string();
    if (sizeMode != 1 && sizeMode != 2)
        return label;
    for (double area : {areaMm2, storedAreaMm2}) {
        const std::string size = JoText(area) + (sizeMode == 2 ? kJoMark : "");
        if (label.size() >= size.size() && label.compare(label.size() - size.size(), size.size(), size) == 0)
            return label.substr(0, label.size() - size.size());
    }
    return label;
}
