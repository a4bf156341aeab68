#include "model/drawing_file_loss.h"

#include <cmath>

#include "model/entity.h"
#include "platform/cp932_literal.h"

namespace {

// The range of the values of lines and dimensions, ends included.
constexpr float kLowestValue = -9999999.0f;
constexpr float kHighestValue = 100000000.0f;

}  // namespace

bool IsKeptNumber(float value)
{
    return std::isfinite(value);
}

DrawingFileLoss FindDrawingFileLoss(int type, std::span<const float> values, std::string_view text)
{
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
        if (values.size() >= 4 && TextWidthOrHeight(values[3], values[2]) != values[3])
            return {DrawingFileLoss::Kind::textWidth, 3};
        return {};
    case kEntityImage:
        if (text.size() > kMaxStoredImagePath)
            return {DrawingFileLoss::Kind::imagePath, -1};
        return {};
    default:
        return {};
    }
}

bool IsKeptOnRead(int type, std::span<const float> values, float aux1, float aux2, float aux3)
{
    return !IsLostOnRead(FindDrawingFileLoss(type, values)) && IsKeptNumber(aux1) && IsKeptNumber(aux2) &&
           IsKeptNumber(aux3);
}

bool IsKeptOnRead(const Entity& entity)
{
    return IsKeptOnRead(entity.type, entity.values, entity.aux1, entity.aux2, entity.aux3);
}

const Entity* FirstEntityBeyondDrawingFile(const Entity* first)
{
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
