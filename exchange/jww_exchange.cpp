/*
 * Adapts the JWW and JWC functions, which return codes and fill a message, to the ExchangeResult
 * that the exchange commands expect. Each call makes its own JwwReadContext, so no state passes
 * from one read or write to the next. A nonzero code from a reader becomes a failed result through
 * Failure.
 */
#include "exchange/jww_exchange.h"

#include "exchange/exchange_extents.h"
#include "exchange/jwc_reader.h"
#include "exchange/jww_reader.h"
#include "exchange/jww_writer.h"
#include "model/drawing_file_loss.h"
#include "platform/cp932.h"
#include "platform/file.h"

namespace {

// The message, then on a line of its own the file it is about.
ExchangeResult Failure(const std::string& message, const std::string& path)
{
    return ExchangeResult::Failed(message + "\n" + qv::Utf8ToCp932(path));
}

}  // namespace

ExchangeResult ReadJwwExchange(const std::string& path, bool centre, EntityList* list)
{
    JwwReadContext context;
    std::string message;
    if (ReadJwwFile(list, &context, path, &message, centre) != 0)
        return Failure(message, path);
    ExchangeResult result;
    // The reader counts solids and block insertions in the context, which ends with this call, so
    // the counts are moved out.
    result.passedOver = std::move(context.passedOver);
    return result;
}

ExchangeResult WriteJwwExchange(const ExchangeWriteRequest& request)
{
    JwwReadContext context;
    context.scale = request.scale;
    context.selectedOnly = request.selectedOnly;
    // kAllFloors and the context's "every floor" are both -1, so the floor passes over unchanged.
    context.floor = request.floor;
    qv::FileError cause = qv::FileError::none;
    std::string kept;
    const JwwWriteResult r = WriteJwwFile(request.path, &context, request.list ? request.list->head : nullptr, &cause, &kept);
    switch (r) {
    case JwwWriteResult::ok:
        return {};
    case JwwWriteResult::notWritable:
    case JwwWriteResult::emptyDrawing:
        // Failure serves only for its text here: the reason follows as a third line, after the
        // error and the path.
        return ExchangeResult::Failed(
            Failure(kJwwWriteErrorMessage, request.path).message + "\n" +
            qv::Utf8ToCp932(WritableDrawingReasonUtf8(r == JwwWriteResult::emptyDrawing
                                                          ? WritableDrawing::nothingReadBack
                                                          : WritableDrawing::notKept)));
    case JwwWriteResult::writeFailed:
        break;
    }
    // Only writeFailed gets here, the one outcome whose message uses cause and kept.
    return ExchangeResult::Failed(
        qv::FailedWriteMessage(Failure(kJwwWriteErrorMessage, request.path).message, cause, kept));
}

ExchangeResult ReadJwcExchange(const std::string& path, bool centre, EntityList* list)
{
    JwwReadContext context;
    std::string message;
    if (ReadJwcFile(&context, path, list, &message, centre) != 0)
        return Failure(message, path);
    return {};
}
