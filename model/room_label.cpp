#include "model/room_label.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "model/doc_settings.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/geometry.h"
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
    // What "%0.1f" writes (both round the exact value), without the
    // formatter's cost; a figure too long for the buffer as it writes it.
    char buffer[64];
    const double jo = areaMm2 / kMm2PerJo;
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer - 1, jo,
                                                       std::chars_format::fixed, 1);
    if (written.ec == std::errc())
        *written.ptr = '\0';
    else
        std::snprintf(buffer, sizeof buffer, "%0.1f", jo);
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
    const std::string mark = sizeMode == 2 ? std::string(kJoMark) : std::string();
    const auto endsWith = [&label](const std::string& end) {
        return label.size() >= end.size() && label.compare(label.size() - end.size(), end.size(), end) == 0;
    };
    for (double area : {areaMm2, storedAreaMm2}) {
        const std::string size = JoText(area) + mark;
        if (endsWith(size))
            return label.substr(0, label.size() - size.size());
    }
    // A size of an area the room had before (a corner moved since): the jo
    // value as JoText writes it, whole digits and at most one decimal.
    if (!endsWith(mark))
        return label;
    std::size_t end = label.size() - mark.size();
    const auto isDigit = [&label](std::size_t i) { return label[i] >= '0' && label[i] <= '9'; };
    if (end >= 2 && isDigit(end - 1) && label[end - 2] == '.')
        end -= 2;
    std::size_t start = end;
    while (start > 0 && isDigit(start - 1))
        --start;
    return start < end ? label.substr(0, start) : label;
}

std::string RoomTypeLabel(int roomType, std::int16_t word2, double areaMm2)
{
    RoomInfo type;
    if (const RoomInfo* known = TheRoomInfoList.FindByIndex(roomType))
        type.name = known->name;
    type.showName = static_cast<std::int16_t>(word2 % 100 / 10);
    type.sizeMode = static_cast<std::int16_t>(word2 % 10);
    return RoomLabelText(type, areaMm2);
}

double OutlineAreaMm2(const std::vector<float>& values)
{
    // The polygon's area as CalcPolygonCentroid works it out, from the pairs
    // as they are held (the x values, then the y values, in one buffer).
    const std::size_t n = values.size() / 2;
    std::vector<double> xy(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        xy[i] = values[2 * i];
        xy[n + i] = values[2 * i + 1];
    }
    const std::span<const double> xs(xy.data(), n), ys(xy.data() + n, n);
    const int edges = n > 1 ? static_cast<int>(n) - 1 : 0;
    const std::vector<int> straight(static_cast<std::size_t>(edges), 0);
    double area = 0.0, cx = 0.0, cy = 0.0;
    CalcOutlineAreaCentroid(edges, xs, ys, straight, {}, {}, {}, &area, &cx, &cy);
    return std::fabs(area);
}

std::string RebuiltRoomLabel(const Entity& room, const std::string& label, double newAreaMm2,
                             const std::string* newTypeLabel)
{
    const std::string worked =
        newTypeLabel != nullptr ? std::string() : RoomTypeLabel(room.subtype, room.word2, newAreaMm2);
    const std::string& now = newTypeLabel != nullptr ? *newTypeLabel : worked;
    // A label that reads what the type writes for the new area is that,
    // whether the type wrote it or the user did.
    if (label == now)
        return label;
    for (double had : {OutlineAreaMm2(room.values), static_cast<double>(room.aux3) * 1000000.0})
        if (label == RoomTypeLabel(room.subtype, room.word2, had))
            return now;
    return label;
}

namespace {

// The room's first child of the type; its children follow it.
const Entity* FirstChildOfType(const Entity& room, int type)
{
    for (const Entity* e = room.next; e != nullptr && IsDescendantOf(e, &room); e = e->next)
        if (e->parent == &room && e->type == type)
            return e;
    return nullptr;
}

}  // namespace

const Entity* FindRoomLabel(const Entity& room)
{
    return FirstChildOfType(room, kEntityText);
}

COLORREF RoomOutlineColour(const Entity& room, COLORREF fallback)
{
    const Entity* outline = FirstChildOfType(room, kEntityRoomOutline);
    return outline != nullptr ? outline->colour : fallback;
}
