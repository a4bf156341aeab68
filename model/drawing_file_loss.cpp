/*
 * Tests an entity's numbers and text against what a drawing file keeps, and words the refusal.
 * FindDrawingFileLoss is the core and returns the first broken rule with the index of the value at
 * fault. IsKeptOnRead narrows that result to losses that drop the whole record and adds the three
 * aux floats, and FirstEntityBeyondDrawingFile applies it along a list. DrawingFileLossMessage and
 * DescribeLostEntity turn a loss and the entity found into CP932 text. Nothing here changes an
 * entity.
 */
#include "model/drawing_file_loss.h"

#include <cmath>
#include <cstdio>

#include "model/entity.h"
#include "model/user_origin.h"
#include "platform/cp932_literal.h"

namespace {

// The range of the values of lines and dimensions, ends included.
constexpr float kLowestValue = -9999999.0f;
// Both bounds are exactly representable as floats, so a value equal to either one passes the
// comparison.
constexpr float kHighestValue = 100000000.0f;

}  // namespace

bool IsKeptNumber(float value)
{
    return std::isfinite(value);
}

DrawingFileLoss FindDrawingFileLoss(int type, std::span<const float> values, std::string_view text)
{
    // This runs before the type is looked at, so a NaN or infinity is reported as Kind::number
    // even in a line or dimension, and the comparisons below see finite values only.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!IsKeptNumber(values[i]))
            return {DrawingFileLoss::Kind::number, static_cast<int>(i)};
    switch (type) {
    case kEntityLine:
    case kEntityDimension:
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!(values[i] >= kLowestValue && values[i] <= kHighestValue))
                return {DrawingFileLoss::Kind::value, static_cast<int>(i)};
        }
        return {};
    case kEntityText:
        // Value 2 is the height and value 3 the width. With height 300, a width of 1 would come
        // back as 300, so it is a loss; width 300 passes, and so does width 1 with height 1. With
        // fewer than four values there is no width to judge.
        if (values.size() >= 4 && TextWidthOrHeight(values[3], values[2]) != values[3])
            return {DrawingFileLoss::Kind::textWidth, 3};
        return {};
    case kEntityImage:
        // The limit counts bytes, not characters: 99 pass, 100 do not.
        if (text.size() > kMaxStoredImagePath)
            return {DrawingFileLoss::Kind::imagePath, -1};
        return {};
    default:
        return {};
    }
}

bool IsKeptOnRead(int type, std::span<const float> values, float aux1, float aux2, float aux3)
{
    // No text is passed, so an overlong image path is not noticed here. A text width that would
    // change also counts as kept, because the record itself survives reading.
    return !IsLostOnRead(FindDrawingFileLoss(type, values)) && IsKeptNumber(aux1) && IsKeptNumber(aux2) &&
           IsKeptNumber(aux3);
}

bool IsKeptOnRead(const Entity& entity)
{
    return IsKeptOnRead(entity.type, entity.values, entity.aux1, entity.aux2, entity.aux3);
}

const Entity* FirstEntityBeyondDrawingFile(const Entity* first)
{
    // A null `first` gives null, as does a list without a loss.
    for (const Entity* e = first; e != nullptr; e = e->next) {
        if (!IsKeptOnRead(*e))
            return e;
    }
    return nullptr;
}

std::string DrawingFileLossMessage(const DrawingFileLoss& loss, std::string_view fieldCp932)
{
    const std::string field(fieldCp932);
    switch (loss.kind) {
    case DrawingFileLoss::Kind::number:
    case DrawingFileLoss::Kind::value:
        if (field.empty())
            return "図面に保存できる範囲を超えるため、作図できません。"_cp932;
        return field + std::string("の値が、図面に保存できる範囲を超えています。"_cp932);
    case DrawingFileLoss::Kind::textWidth:
        return (field.empty() ? std::string("文字幅"_cp932) : field) +
               std::string("は、1.1 より大きい値か、文字高さと同じ値を入力してください。"_cp932);
    case DrawingFileLoss::Kind::imagePath:
        return "画像ファイルのパスが長すぎます。図面に保存できるパスは "_cp932 + std::to_string(kMaxStoredImagePath) +
               " バイトまでです。"_cp932;
    case DrawingFileLoss::Kind::none:
        break;
    }
    return std::string();
}

namespace {

// What the user calls an entity of the type (CP932).
std::string KindName(int type)
{
    // Fittings occupy a range of type numbers, so they are tested before the switch on single
    // values.
    if (type >= kEntityFittingFirst && type <= kEntityFittingLast)
        return "建具"_cp932;
    switch (type) {
    case kEntityPoint: return "点"_cp932;
    case kEntityLine: return "線"_cp932;
    case kEntityHGuide:
    case kEntityVGuide: return "補助線"_cp932;
    case kEntitySpline:
    case kEntityFreehand: return "曲線"_cp932;
    case kEntityCircle: return "円"_cp932;
    case kEntityArc: return "円弧"_cp932;
    case kEntityText: return "文字列"_cp932;
    case kEntityLeaderText: return "引出し線文字"_cp932;
    case kEntityDimension: return "寸法"_cp932;
    case kEntityPart: return "部品"_cp932;
    case kEntityPaint: return "塗りつぶし"_cp932;
    case kEntityHatch: return "ハッチング"_cp932;
    case kEntityImage: return "画像"_cp932;
    case kEntityPolygon: return "多角形"_cp932;
    case kEntityRoomRect:
    case kEntityRoomLines: return "部屋"_cp932;
    case kEntityStairs:
    case kEntityStairs2: return "階段"_cp932;
    case kEntityEquipment: return "設備"_cp932;
    case kEntityPillar: return "柱"_cp932;
    case kEntityWall: return "壁"_cp932;
    case kEntityAreaTable: return "面積表"_cp932;
    default: return "図形"_cp932;
    }
}

}  // namespace

std::string DescribeLostEntity(const Entity& entity)
{
    const Entity* owner = &entity;
    // Climbs at most 16 parent links, so even a cyclic chain ends. Only the kind comes from the
    // owner; floor, layer and position below are the entity's own.
    for (int depth = 0; owner->parent != nullptr && depth < 16; ++depth)
        owner = owner->parent;
    char place[160];
    // Floors are stored from 0 and shown from 1; the layer number is shown as stored.
    std::snprintf(place, sizeof place, "%d", entity.floor + 1);
    // Appended piece by piece: clang 14 crashes on the chain of + it was.
    std::string text = "対象："_cp932;
    text += KindName(owner->type);
    text += "（"_cp932;
    text += place;
    text += "階、レイヤ"_cp932;
    std::snprintf(place, sizeof place, "%d", static_cast<int>(entity.layer));
    text += place;
    // The entity may be described precisely because a coordinate is not finite, so the position is
    // left out unless both are numbers. A finite float prints as at most 39 digits and a sign,
    // which fits `place`.
    if (entity.values.size() >= 2 && IsKeptNumber(entity.values[0]) && IsKeptNumber(entity.values[1])) {
        // Stored coordinates include the user origin; subtracting it gives the shown value, so
        // kUserOriginX + 1200 reads X=1200.
        std::snprintf(place, sizeof place, "%.0f", static_cast<double>(entity.values[0]) - kUserOriginX);
        text += "、X="_cp932;
        text += place;
        std::snprintf(place, sizeof place, "%.0f", static_cast<double>(entity.values[1]) - kUserOriginY);
        text += "、Y="_cp932;
        text += place;
        text += " 付近"_cp932;
    }
    text += "）"_cp932;
    return text;
}
