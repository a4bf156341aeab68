#include "exchange/pko_file.h"

#include <algorithm>
#include <cstring>

#include "platform/file_name_label.h"
#include "model/drawing_file_loss.h"
#include "model/entity_offset.h"
#include "model/record_file.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace {

constexpr auto& kCannotOpenMessage = "PKOファイルを開けませんでした。"_cp932;
constexpr auto& kNotPkoMessage = "PKO形式のファイルではありません。"_cp932;
constexpr auto& kDamagedMessage = "PKOファイルが壊れています。"_cp932;
constexpr auto& kBeyondDrawingMessage = "図形の一部が図面に保存できる範囲を超えるため、このPKOファイルは開けません。"_cp932;
constexpr auto& kEmptyMessage = "保存する図形がありません。"_cp932;
constexpr auto& kWriteFailedMessage = "PKOファイルの書き込みに失敗しました。"_cp932;

void PutField(std::array<std::uint8_t, kPkoHeaderCopySize>& header, std::size_t at, std::size_t width,
              const std::string& text)
{
    const std::string fitted = FitCp932(text.substr(0, text.find('\0')), width - 1);
    std::fill(header.begin() + static_cast<std::ptrdiff_t>(at),
              header.begin() + static_cast<std::ptrdiff_t>(at + width), 0);
    std::memcpy(header.data() + at, fitted.data(), fitted.size());
}

// The message of a result with the file's name before it: "「name」" and a
// line feed; a failed write's cause and kept copy after it.
ExchangeResult Failure(const std::string& path, PkoResult result, qv::FileError cause = qv::FileError::none,
                       const std::string& keptCopy = std::string())
{
    return ExchangeResult::Failed(qv::FailedWriteMessage(FileNameLabel(path) + PkoResultMessage(result), cause, keptCopy));
}

}  // namespace

void InitPkoContext(PkoContext* context)
{
    *context = PkoContext{};
    context->sheet = {0, 0, 0, 99999999.0, 99999999.0, 99999999.0, 0, 0, 0, 99999999.0, 99999999.0, 99999999.0};
}

void SetPkoDrawingInfo(PkoContext* context, const std::string& name, const std::string& author)
{
    PutField(context->header, 4, kPkoNameField, name);
    PutField(context->header, 65, kPkoAuthorField, author);
}

const char* PkoResultMessage(PkoResult result)
{
    switch (result) {
    case PkoResult::ok: return "";
    case PkoResult::cannotOpen: return kCannotOpenMessage;
    case PkoResult::notPkoFile: return kNotPkoMessage;
    case PkoResult::damaged: return kDamagedMessage;
    case PkoResult::beyondDrawing: return kBeyondDrawingMessage;
    case PkoResult::outOfMemory: return qv::kOutOfMemoryMessage;
    case PkoResult::emptyDrawing: return kEmptyMessage;
    case PkoResult::writeFailed: return kWriteFailedMessage;
    case PkoResult::notWritable: {
        static const std::string text =
            std::string(kWriteFailedMessage) + "\n" + qv::Utf8ToCp932(kBeyondDrawingFileReasonUtf8);
        return text.c_str();
    }
    }
    return kDamagedMessage;
}

void OffsetPkoEntities(EntityList* list, float dx, float dy)
{
    if (list != nullptr)
        OffsetEntityList(list->head, dx, dy);
}

ExchangeExtents GetPkoExtents(const EntityList* list)
{
    return GetExchangeExtents(list != nullptr ? list->head : nullptr, ExtentsFormat::pko);
}

ExchangeResult ReadPkoForExchange(const std::string& path, bool centre, EntityList* list)
{
    PkoContext context;
    InitPkoContext(&context);
    const PkoResult r = ReadPkoFile(path, &context, centre, list);
    if (r != PkoResult::ok)
        return Failure(path, r);
    ExchangeResult result;
    result.passedOver = std::move(context.passedOver);
    return result;
}

ExchangeResult WritePkoForExchange(const ExchangeWriteRequest& request)
{
    PkoContext context;
    InitPkoContext(&context);
    SetPkoDrawingInfo(&context, request.name, request.author);
    context.floor = request.floor;
    qv::FileError cause = qv::FileError::none;
    std::string kept;
    const PkoResult r = WritePkoFile(context, request.path, request.list != nullptr ? request.list->head : nullptr,
                                     request.selectedOnly, &cause, &kept);
    return r == PkoResult::ok ? ExchangeResult{} : Failure(request.path, r, cause, kept);
}
