#include "app/exchange_commands.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "app/main_frame.h"
#include "app/single_doc_template.h"
#include "model/allocation_failures.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "view/quorvel_view.h"

namespace {

struct ExchangeDialogTexts {
    const char* folderEntry;  // where the folder last used for the format is kept
    const char* openTitle;
    const char* openFilter;  // with the patterns of both cases: file names here keep theirs
    const char* openPatterns;
    const char* saveTitle;
    const char* saveFilter;
    const char* extension;
};

// UTF-8 here, CP932 in the dialog. Opening and saving a format share its
// folder.
ExchangeDialogTexts Texts(ExchangeFormat format)
{
    switch (format) {
    case ExchangeFormat::dxf:
        return {"DXF", "ＤＸＦファイル指定", "ＤＸＦファイル (*.DXF)", "*.dxf;*.DXF", "DXF形式で図面データの保存",
                "図面データ (*.DXF)", "dxf"};
    case ExchangeFormat::jww:
        return {"JWW", "ＪＷＷファイル指定", "ＪＷＷファイル (*.JWW)", "*.jww;*.JWW", "JWW形式で図面データの保存",
                "図面データ (*.JWW)", "jww"};
    case ExchangeFormat::jwc:
        return {"JWC", "ＪＷＣファイル指定", "ＪＷＣファイル (*.JWC)", "*.jwc;*.JWC", "", "", "jwc"};
    case ExchangeFormat::pko:
        return {"PKO", "PKOファイル指定", "PKOファイル (*.PKO)", "*.pko;*.PKO", "PKO形式で図面データの保存",
                "図面データ (*.PKO)", "pko"};
    }
    return {};
}

qv::FileDialogRequest OpenRequest(ExchangeFormat format)
{
    const ExchangeDialogTexts t = Texts(format);
    qv::FileDialogRequest request;
    request.save = false;
    request.title = qv::Utf8ToCp932(t.openTitle);
    request.filters = {{qv::Utf8ToCp932(t.openFilter), t.openPatterns},
                       {"全てのファイル (*.*)"_cp932, "*"}};
    request.lastFolder.entry = t.folderEntry;
    return request;
}

qv::FileDialogRequest SaveRequest(ExchangeFormat format)
{
    const ExchangeDialogTexts t = Texts(format);
    qv::FileDialogRequest request;
    request.save = true;
    request.title = qv::Utf8ToCp932(t.saveTitle);
    request.filters = {{qv::Utf8ToCp932(t.saveFilter), std::string("*.") + t.extension}};
    request.defaultExtension = t.extension;
    request.initialName = "未設定ファイル"_cp932;
    request.overwritePrompt = true;
    request.lastFolder.entry = t.folderEntry;
    return request;
}

// The floor the view shows; every floor while there is no view.
int FloorShown()
{
    CMainFrame* frame = CMainFrame::Get();
    const CQuorvelView* view = frame != nullptr ? dynamic_cast<const CQuorvelView*>(frame->View()) : nullptr;
    return view != nullptr ? view->currentFloor : kAllFloors;
}

void ShowFailure(CQuorvel2Doc& doc, const ExchangeResult& result)
{
    if (!result.message.empty())
        doc.ShowMessage(result.message, qv::kMbOk | qv::kMbIconExclamation);
}

}  // namespace

bool GetExchangeService(DocumentService service, ExchangeFormat* format, bool* save)
{
    switch (service) {
    case DocumentService::openDxf: *format = ExchangeFormat::dxf, *save = false; return true;
    case DocumentService::saveDxf: *format = ExchangeFormat::dxf, *save = true; return true;
    case DocumentService::openJww: *format = ExchangeFormat::jww, *save = false; return true;
    case DocumentService::saveJww: *format = ExchangeFormat::jww, *save = true; return true;
    case DocumentService::openJwc: *format = ExchangeFormat::jwc, *save = false; return true;
    case DocumentService::openPko: *format = ExchangeFormat::pko, *save = false; return true;
    case DocumentService::savePko: *format = ExchangeFormat::pko, *save = true; return true;
    default: return false;
    }
}

bool IsExchangeProvided(ExchangeFormat format, bool save)
{
    const ExchangeFunctions f = GetExchangeFunctions(format);
    return save ? f.write != nullptr : f.read != nullptr;
}

void RunExchangeOpen(CQuorvel2Doc& doc, CSingleDocTemplate& docTemplate, ExchangeFormat format)
{
    const ExchangeReader read = GetExchangeFunctions(format).read;
    if (read == nullptr)
        return;
    std::string path;
    if (!qv::RunFileDialog(OpenRequest(format), path))
        return;

    // The new drawing is built apart from the one shown, as an own drawing
    // is opened: its module reference point, what the file holds, its snap
    // points. Nothing of the drawing shown changes unless all of it could be
    // built and the user let the drawing go.
    EntityList drawing;
    ExchangeResult result;
    bool outOfMemory = false;
    const std::uint64_t failures = AllocationFailures();
    try {
        EntityList entities;
        result = read(path, true, &entities);
        if (result.ok && entities.head != nullptr) {
            outOfMemory = AppendModuleReference(&drawing, ModuleValue) != 0;
            AppendEntities(&drawing, &entities);
        }
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (!outOfMemory && !result.ok) {
        // A file a save in place left partly new: its old content is in the
        // copy that save kept.
        result.message += qv::KeptCopyNote(qv::KeptCopyOf(path));
        ShowFailure(doc, result);
        return;
    }
    std::unique_ptr<SnapList> snaps;
    if (!outOfMemory && AllocationFailures() == failures && drawing.head != nullptr)
        snaps = CQuorvel2Doc::CollectSnapPointsApart(&drawing);
    if (outOfMemory || (drawing.head != nullptr && !snaps)) {
        doc.ShowMessage(qv::kOutOfMemoryMessage, qv::kMbOk | qv::kMbIconExclamation);
        return;
    }
    // A file of nothing the program reads would leave an empty drawing where
    // the plan was: the drawing shown stays, and the user is told why.
    if (drawing.head == nullptr) {
        doc.ShowMessage(PassedOverMessage(path, result.passedOver, true), qv::kMbOk | qv::kMbIconExclamation);
        return;
    }
    // New (its question first); the drawing built takes the place of the
    // emptied one before the views are told, so that nothing which could
    // fail lies between the old drawing's going and the new one's coming.
    if (!docTemplate.OnFileNew([&] { doc.TakeOverDrawing(&drawing, snaps.get()); }))
        return;
    qv::ForgetKeptCopy(path);
    // Once the drawing is shown: what of the file it lacks.
    if (!result.passedOver.Empty())
        doc.ShowMessage(PassedOverMessage(path, result.passedOver, false), qv::kMbOk | qv::kMbIconInformation);
}

void RunExchangeSave(CQuorvel2Doc& doc, ExchangeFormat format)
{
    const ExchangeWriter write = GetExchangeFunctions(format).write;
    if (write == nullptr)
        return;
    std::string path;
    if (!qv::RunFileDialog(SaveRequest(format), path))
        return;

    ExchangeWriteRequest request;
    request.path = path;
    request.list = &doc.m_entities;
    request.selectedOnly = false;
    // The floor on screen, as a sheet of its own: the floors of a plan laid
    // over each other would serve no one.
    request.floor = FloorShown();
    request.scale = doc.m_planInfo.scale;
    request.name = doc.m_planInfo.name;
    request.author = doc.m_planInfo.author;
    const ExchangeResult result = write(request);
    if (!result.ok) {
        ShowFailure(doc, result);
        return;
    }
    // The export is no save of the drawing: closing still offers to save it.
    doc.SetModifiedFlag(true);
}
