#include "exchange/pko_file.h"

#include <algorithm>
#include <cstring>

#include "exchange/file_name_label.h"
#include "model/entity_offset.h"
#include "model/record_file.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace {

// "PKOファイルを開けませんでした。"
constexpr char kCannotOpenMessage[] =
    "PKO\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x8a\x4a\x82\xaf\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd"
    "\x81\x42";
// "PKO形式のファイルではありません。"
constexpr char kNotPkoMessage[] =
    "PKO\x8c\x60\x8e\xae\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9"
    "\x82\xf1\x81\x42";
// "PKOファイルが壊れています。"
constexpr char kDamagedMessage[] =
    "PKO\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x89\xf3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42";
// "図形の一部が図面に保存できる範囲を超えるため、このPKOファイルは開けません。"
std::string BeyondDrawingMessage()
{
    return qv::Utf8ToCp932("図形の一部が図面に保存できる範囲を超えるため、このPKOファイルは開けません。");
}
// "保存する図形がありません。"
constexpr char kEmptyMessage[] =
    "\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x90\x7d\x8c\x60\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42";
// "PKOファイルの書き込みに失敗しました。"
constexpr char kWriteFailedMessage[] =
    "PKO\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73\x82\xb5"
    "\x82\xdc\x82\xb5\x82\xbd\x81\x42";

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
    case PkoResult::beyondDrawing: {
        static const std::string message = BeyondDrawingMessage();
        return message.c_str();
    }
    case PkoResult::outOfMemory: return qv::kOutOfMemoryMessage;
    case PkoResult::emptyDrawing: return kEmptyMessage;
    case PkoResult::writeFailed: return kWriteFailedMessage;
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
    return r == PkoResult::ok ? ExchangeResult{} : Failure(path, r);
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
