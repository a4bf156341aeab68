#include "model/drawing_file_loss.h"

#include "model/entity.h"
#include "platform/cp932.h"

namespace {

// The range of the values of lines and dimensions, ends included.
constexpr float kLowestValue = -9999999.0f;
constexpr float kHighestValue = 100000000.0f;

}  // namespace

DrawingFileLoss FindDrawingFileLoss(int type, std::span<const float> values, std::string_view text)
{
    switch (type) {
    case kEntityLine:
    case kEntityDimension:
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Written so that a NaN, which fails every comparison, is refused too.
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

std::string DrawingFileLossMessage(const DrawingFileLoss& loss, std::string_view fieldCp932)
{
    const std::string field(fieldCp932);
    switch (loss.kind) {
    case DrawingFileLoss::Kind::value:
        if (field.empty())
            return qv::Utf8ToCp932("図面に保存できる範囲を超えるため、作図できません。");
        return field + qv::Utf8ToCp932("の値が、図面に保存できる範囲を超えています。");
    case DrawingFileLoss::Kind::textWidth:
        return (field.empty() ? qv::Utf8ToCp932("文字幅") : field) +
               qv::Utf8ToCp932("は、1.1 より大きい値か、文字高さと同じ値を入力してください。");
    case DrawingFileLoss::Kind::imagePath:
        return qv::Utf8ToCp932("画像ファイルのパスが長すぎます。図面に保存できるパスは " +
                               std::to_string(kMaxStoredImagePath) + " バイトまでです。");
    case DrawingFileLoss::Kind::none:
        break;
    }
    return std::string();
}
