/*
 * Keeps the state of one drawing and carries it through new, open, save and close, together with
 * the document commands. Opening reads into separate lists and swaps them in once everything has
 * succeeded; saving leaves CAD mode, gathers the members into a header and writes the entity list.
 * The entity list and the snap list are attached to each other and are replaced or emptied
 * together. Dialogs and messages go through ui_, file exchange and attribute editing through
 * services_, and either pointer may be null. The flags m_saveRan and m_lastSaveOk carry the
 * outcome of a save to the mail command.
 */
#include "model/quorvel2_doc.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "model/allocation_failures.h"
#include "model/cad_mode.h"
#include "model/drawing_file_loss.h"
#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/text_utils.h"
#include "model/wall_lines.h"
#include "platform/command.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/file_name_label.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "res/resource_ids.h"

namespace {

// Numbers typed into the drawing-information dialog, read as "%d" and "%f"
// read them (leading blanks skipped, the longest number at the start), in
// the C locale; a field without a number gives 0.
const char* SkipBlanks(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

int ParseIntField(const std::string& text)
{
    const char* p = SkipBlanks(text.data(), text.data() + text.size());
    const char* end = text.data() + text.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (p < end && *p == '+')
        ++p;
    int value = 0;
    // A number too large for int is reported through ec as well and gives 0; text after the number
    // is ignored, so "12abc" gives 12.
    if (std::from_chars(p, end, value).ec != std::errc())
        return 0;
    return value;
}

float ParseFloatField(const std::string& text)
{
    const char* end = text.data() + text.size();
    const char* p = SkipBlanks(text.data(), end);
    if (p < end && *p == '+')
        ++p;
    float value = 0.0f;
    if (std::from_chars(p, end, value, std::chars_format::general).ec != std::errc())
        return 0.0f;
    return value;
}

// The width is a minimum filled with zeros: 5 at width 2 gives "05", while a longer number is
// written in full.
std::string FormatInt(int value, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

std::string FormatFixed2(float value)
{
    char buffer[64];
    // std::to_chars ignores the locale, so the decimal mark is a point, as ParseFloatField
    // expects. The largest float has 39 digits before the point, so 64 characters are enough.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 2);
    return std::string(buffer, r.ptr);
}

const char* OpenFailureMessage(QvlResult result)
{
    switch (result) {
    case QvlResult::notQvlFile:
        return kNotDrawingFileMessage;
    case QvlResult::damaged:
        return kDamagedDrawingMessage;
    case QvlResult::outOfMemory:
        return qv::kOutOfMemoryMessage;
    default:
        return kOpenFailedMessage;
    }
}

}  // namespace

// Attaches the snap list and the message callback before the startup files are loaded. Unusable
// room information or damaged settings are reported and do not stop the construction.
CQuorvel2Doc::CQuorvel2Doc(DocumentUi* ui, DocumentServices* services) : ui_(ui), services_(services)
{
    m_layerModes.fill(1);
    AttachSnapListToEntityList(&m_snaps, &m_entities);
    m_entities.onMessage = [this](const std::string& text, bool beep) {
        if (beep)
            Beep();
        ShowMessage(text, qv::kMbOk);
    };

    if (!LoadRoomInfoAtStartup())
        ShowMessage(RoomInfoUnusableMessage(), qv::kMbOk | qv::kMbIconExclamation);

    std::string keptSettings;
    // A false result leads to the parts folder being created; the name of a kept copy is reported
    // separately, whatever the result was.
    if (!LoadSettingsAtStartup(m_settings, &keptSettings))
        CreatePartsFolder(qv::FileSystemPathFromCp932(PartsFolder));
    if (!keptSettings.empty())
        ShowMessage(qv::Utf8ToCp932(kSettingsDamagedUtf8) + qv::KeptCopyNote(keptSettings),
                    qv::kMbOk | qv::kMbIconExclamation);

    ResetPlanInfo();
}

// Settings are saved while the members are still intact. The snap list is detached and the
// callback, which holds this object's address, is cleared before the last deletion of entities, so
// that deletion can no longer reach either through the list.
CQuorvel2Doc::~CQuorvel2Doc()
{
    SaveSettingsOnClose();
    DiscardUndo(&m_entities);
    FreeAllEntities(&m_entities);
    ClearSnapList(&m_snaps);
    AttachSnapListToEntityList(&m_snaps, nullptr);
    m_entities.onMessage = nullptr;
    TheRoomInfoList.Clear();
    DeleteAllEntities(&m_entities);
}

// Called from the destructor, where an escaping exception would end the program, so both the save
// and the message about its failure catch everything.
void CQuorvel2Doc::SaveSettingsOnClose() noexcept
{
    qv::FileError cause = qv::FileError::none;
    std::string kept;
    try {
        if (SaveSettingsAtShutdown(m_settings, &cause, &kept) == 0)
            return;
    } catch (const std::bad_alloc&) {
        // Memory running out gets its own cause, so that the message can name it; other exceptions
        // are reported as a generic failure.
        cause = qv::FileError::outOfMemory;
    } catch (...) {
        cause = qv::FileError::generic;
    }
    // Without the application-data folder nothing is written, and nothing
    // is said: the program runs without saved settings.
    qv::FileStatus folder;
    if (!qv::GetFileStatus(AppDataFolder, &folder) || !folder.isDirectory)
        return;
    try {
        ShowMessage(qv::FailedWriteMessage(qv::Utf8ToCp932(kSettingsWriteFailedUtf8), cause, kept),
                    qv::kMbOk | qv::kMbIconExclamation);
    } catch (...) {
        // Not even the message could be made: the program ends all the same.
    }
}

void CQuorvel2Doc::ResetPlanInfo()
{
    m_planInfo.name = kDefaultPlanName;
    m_planInfo.author = kDefaultPlanAuthor;
    m_planInfo.password.clear();
    m_planInfo.protection = 0;
    m_planInfo.byte127 = 0;
    m_planInfo.reservedFloats[0] = 0.0f;
    // Today's date is read once, so that the two dates of a new drawing agree even around
    // midnight.
    const int today = GetTodayYYMMDD();
    m_planInfo.createdDate = today;
    m_planInfo.updatedDate = today;
}

// Empties the drawing in place: the undo state goes first, then the entities, then the snap
// points. ContentsChanging comes before all of it, while the old contents still exist.
bool CQuorvel2Doc::OnNewDocument()
{
    ContentsChanging();
    DiscardUndo(&m_entities);
    FreeAllEntities(&m_entities);
    ClearSnapList(&m_snaps);
    ResetPlanInfo();
    m_buildingArea = 0.0f;
    m_currentLayer = 0;
    // With 0 here the first save of the new drawing opens the information dialog; see
    // OnSaveDocument.
    m_infoEntered = 0;
    m_protection = kProtectionNone;
    AreaTableShown = 0;
    CadMode = 0;
    return true;
}

bool CQuorvel2Doc::OnOpenDocument(const std::string& path) { return LoadDrawing(path); }

bool CQuorvel2Doc::LoadDrawing(const std::string& path)
{
    // The file is read into a list of its own and its snap points collected
    // there, so that nothing of the drawing shown changes unless all of it
    // could be read; memory running out anywhere on the way fails the open.
    EntityList read;
    std::unique_ptr<SnapList> snaps;
    std::unique_ptr<QvlHeader> header;
    QvlResult result = QvlResult::outOfMemory;
    // Some allocations fail without an exception and are only counted. Comparing the count before
    // and after the read finds a list that came out short although the reader reported ok.
    const std::uint64_t failures = AllocationFailures();
    try {
        // Allocated inside the try block, so that a lack of memory for the header itself also ends
        // as a failed open.
        header = std::make_unique<QvlHeader>();
        std::vector<Entity*> tails;
        result = ReadQvlFile(path, header.get(), &read,
                             [&tails](EntityList*, Entity* tail) { tails.push_back(tail); });
        if (result == QvlResult::ok && AllocationFailures() != failures)
            result = QvlResult::outOfMemory;
        if (result == QvlResult::ok) {
            TakeSetubiWallThicknessFromChildren(&read);
            // The entities noted in reading order, each meeting the same
            // earlier ones as when its record was read.
            snaps = CollectSnapPointsApart(&read, &tails);
            if (!snaps)
                result = QvlResult::outOfMemory;
        }
    } catch (const std::bad_alloc&) {
        result = QvlResult::outOfMemory;
    }
    if (result != QvlResult::ok) {
        // A file a save in place left partly new: its old content is in the
        // copy that save kept.
        std::string message = FileNameLabel(path) + OpenFailureMessage(result);
        // Running out of memory says nothing about the state of the file, so a kept copy is not
        // mentioned then.
        if (result != QvlResult::outOfMemory)
            message += qv::KeptCopyNote(qv::KeptCopyOf(path));
        ShowMessage(message, qv::kMbOk | qv::kMbIconExclamation);
        return false;
    }

    // The failing exits lie above this call; from here on the drawing shown is being replaced and
    // the function returns true.
    TakeOverDrawing(&read, snaps.get());

    m_reserved = header->reserved;
    // RefuseIfProtected reads m_protection, not the copy inside m_planInfo, so the value from the
    // file has to be set in both.
    m_protection = static_cast<std::int16_t>(header->planInfo.protection);
    m_planInfo = std::move(header->planInfo);
    m_lowerFloorMode = header->lowerFloorMode;
    m_layerModes = header->layerModes;
    CadMode = 0;
    // The table of a drawing read back is on, as it was when it was saved:
    // the edits that change rooms keep it in step, its button shows it.
    AreaTableShown = FindAreaTable(&m_entities) != nullptr ? 1 : 0;
    // A drawing read from a file counts as having its information entered, so saving it does not
    // open the dialog.
    m_infoEntered = 1;
    ApplyDrawingModuleValue(&m_entities);
    SetModifiedFlag(false);
    return true;
}

// Builds the snap points of a list that is not shown yet. The caller owns the result; null means
// that memory ran out, and no member has been touched.
std::unique_ptr<SnapList> CQuorvel2Doc::CollectSnapPointsApart(EntityList* read, const std::vector<Entity*>* tails)
{
    const std::uint64_t failures = AllocationFailures();
    std::unique_ptr<SnapList> snaps;
    try {
        snaps = std::make_unique<SnapList>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    BuildSnapList(snaps.get(), read, tails);
    // A snap point that could not be allocated is lost without a word: a
    // drawing with part of its snap points would snap silently short.
    if (AllocationFailures() != failures)
        return nullptr;
    return snaps;
}

// Swaps in a drawing that was read completely. Undo state and snap points of the old drawing are
// dropped before its entities are replaced, and the new snap points follow once the entities they
// were collected from are in place.
void CQuorvel2Doc::TakeOverDrawing(EntityList* read, SnapList* snaps)
{
    ContentsChanging();
    DiscardUndo(&m_entities);
    ClearSnapList(&m_snaps);
    TakeOverEntities(&m_entities, read);
    TakeOverSnapPoints(&m_snaps, snaps);
}

bool CQuorvel2Doc::OnSaveDocument(const std::string& path)
{
    // The path and the outcome are noted for OnFileSendMail; the outcome stays false until
    // SaveDrawing has succeeded.
    m_lastSavePath = path;
    m_lastSaveOk = false;
    if (m_infoEntered == 0) {
        // The result is ignored on purpose of the flow: cancelling the dialog keeps the
        // information as it is, and the save goes on.
        EditPlanInfo(0);
        m_infoEntered = 1;
    }
    return SaveDrawing(path);
}

bool CQuorvel2Doc::SaveDrawing(const std::string& path)
{
    // Stays 0 until the write has been attempted and becomes 1 even when it failed; m_lastSaveOk
    // tells the two outcomes apart.
    m_saveRan = 0;
    qv::FileError cause = qv::FileError::none;
    std::string kept;
    QvlResult result = QvlResult::writeFailed;
    // Memory running out anywhere in the save is a save that did not
    // happen, for every caller: a close, New or Open waiting on it stops.
    try {
        // CAD mode is left before the list head is read below, because the switch can change the
        // entity list that is about to be written.
        LeaveCadMode();
        QvlHeader header;
        header.planInfo = m_planInfo;
        header.reserved = m_reserved;
        header.layerModes = m_layerModes;
        header.lowerFloorMode = m_lowerFloorMode;
        result = WriteQvlFile(m_entities.head, path, header, &cause, &kept);
    } catch (const std::bad_alloc&) {
        result = QvlResult::writeFailed;
        cause = qv::FileError::outOfMemory;
    }
    m_saveRan = 1;
    if (result != QvlResult::ok) {
        // An empty drawing, too many owners or a value the file does not
        // keep is no failure of the file: no cause to name.
        std::string message = kQvlWriteFailedMessage;
        if (result == QvlResult::tooManyOwners)
            message = kQvlTooManyOwnersMessage;
        else if (result == QvlResult::notWritable) {
            message += "\n" + qv::Utf8ToCp932(kBeyondDrawingFileReasonUtf8);
            // Named, so that the user can find it (or take the last edit back).
            if (const Entity* lost = FirstEntityBeyondDrawingFile(m_entities.head))
                message += "\n" + DescribeLostEntity(*lost);
        }
        else if (result != QvlResult::emptyDrawing)
            message = qv::FailedWriteMessage(kQvlWriteFailedMessage, cause, kept);
        ShowMessage(message, qv::kMbOk | qv::kMbIconExclamation);
        return false;
    }
    m_lastSaveOk = true;
    SetModifiedFlag(false);
    return true;
}

// Makes the target for generated lines: whatever is added through it marks the drawing modified
// and gets its snap points. The callback holds this object's address, so a sink must not outlive
// the document.
GeneratedLineSink CQuorvel2Doc::LineSink()
{
    GeneratedLineSink sink;
    sink.list = &m_entities;
    sink.onAdded = [this](Entity* e) {
        SetModifiedFlag(true);
        CollectSnapPoints(&m_snaps, e);
    };
    return sink;
}

// Lends the document's list and callbacks to the free function that does the switch. Unlike
// LineSink, onAdded does not set the modified flag; the host reads and sets that flag through its
// own two callbacks. With forOneWrite set, ContentsChanging is not called before the switch.
int CQuorvel2Doc::ToggleCadMode(bool forOneWrite)
{
    CadModeHost host;
    host.list = &m_entities;
    host.refuseWhenProtected = [this] { return RefuseIfProtected(); };
    host.isModified = [this] { return IsModified(); };
    host.setModified = [this](bool modified) { SetModifiedFlag(modified); };
    host.onAdded = [this](Entity* e) { CollectSnapPoints(&m_snaps, e); };
    host.updateViews = [this] { UpdateAllViews(); };
    if (!forOneWrite)
        host.beforeSwitch = [this] { ContentsChanging(); };
    // The leading :: is needed: without it the name would find this member function instead of the
    // free one.
    return ::ToggleCadMode(&host);
}

void CQuorvel2Doc::LeaveCadMode()
{
    // The switch is a toggle, so calling it while CAD mode is off would turn the mode on.
    if (CadMode != 0)
        ToggleCadMode();
}

void CQuorvel2Doc::RebuildWallLines()
{
    GeneratedLineSink sink = LineSink();
    ::RebuildWallLines(&sink);
}

// Outside CAD mode the entity list alone is enough. In CAD mode the undo gets a sink, so that
// lines added on the way are collected for snapping and mark the drawing modified.
void CQuorvel2Doc::ToggleUndo()
{
    if (CadMode == 0) {
        ::ToggleUndo(&m_entities);
        return;
    }
    GeneratedLineSink sink = LineSink();
    ToggleUndoWithWallLines(&sink);
}

void CQuorvel2Doc::AppendWallLines()
{
    GeneratedLineSink sink = LineSink();
    ::BuildWallLines(&sink);
}

void CQuorvel2Doc::RebuildSnapList()
{
    // An empty drawing returns before BuildSnapList, which leaves m_snaps as it is.
    if (m_entities.head == nullptr)
        return;
    BuildSnapList(&m_snaps, &m_entities);
}

// True means that the caller must stop; the user has already been told. A null message stands for
// a mode that allows the edit.
bool CQuorvel2Doc::RefuseIfProtected()
{
    const char* message = ProtectionMessage(m_protection);
    if (message == nullptr)
        return false;
    ShowMessage(message, qv::kMbOk);
    return true;
}

int CQuorvel2Doc::ShowMessage(const std::string& textCp932, unsigned type)
{
    // Without a user interface a message counts as answered with OK, so callers need no check of
    // their own.
    return ui_ ? ui_->MessageBox(textCp932, type) : qv::kIdOk;
}

void CQuorvel2Doc::Beep()
{
    if (ui_)
        ui_->Beep();
}

// Fills a form from the members, runs the dialog and writes the form back. Without a user
// interface, or when the dialog is cancelled, it returns false with the members unchanged. Setting
// the modified flag is left to the caller.
bool CQuorvel2Doc::EditPlanInfo(std::int16_t infoEntered)
{
    if (ui_ == nullptr)
        return false;
    PlanInfoForm form;
    form.name = m_planInfo.name;
    form.author = m_planInfo.author;
    form.password = m_planInfo.password;
    const PlanDate created = SplitPlanDate(m_planInfo.createdDate);
    const PlanDate updated = SplitPlanDate(m_planInfo.updatedDate);
    form.createdYear = FormatInt(created.year, 4);
    form.createdMonth = FormatInt(created.month, 2);
    form.createdDay = FormatInt(created.day, 2);
    form.updatedYear = FormatInt(updated.year, 4);
    form.updatedMonth = FormatInt(updated.month, 2);
    form.updatedDay = FormatInt(updated.day, 2);
    // The area travels as text with two decimals: 123.456 is shown as 123.46, and that is the
    // value read back when the dialog is confirmed.
    form.buildingArea = FormatFixed2(m_buildingArea);
    form.protection = static_cast<std::int16_t>(m_planInfo.protection);
    form.infoEntered = infoEntered;

    if (!ui_->RunPlanInfoDialog(form))
        return false;

    m_planInfo.name = qv::CutCp932(form.name, kPlanNameField - 1);
    m_planInfo.author = qv::CutCp932(form.author, kPlanAuthorField - 1);
    // A stored password is kept byte for byte; only a new one is cut.
    if (form.password != m_planInfo.password)
        m_planInfo.password = qv::CutCp932(form.password, kPlanPasswordField - 1);
    m_buildingArea = ParseFloatField(form.buildingArea.substr(0, 14));
    // The year is shown with four digits, so confirming turns 240315 into 20240315 even when
    // nothing was edited. OnPlanInfo therefore compares with SamePlanInfo rather than by number.
    m_planInfo.createdDate =
        JoinPlanDate(ParseIntField(form.createdYear), ParseIntField(form.createdMonth), ParseIntField(form.createdDay));
    m_planInfo.updatedDate =
        JoinPlanDate(ParseIntField(form.updatedYear), ParseIntField(form.updatedMonth), ParseIntField(form.updatedDay));
    m_planInfo.protection = static_cast<std::uint8_t>(form.protection);
    // Both copies change together: the one in m_planInfo is written to the file, this one governs
    // editing at once.
    m_protection = form.protection;
    return true;
}

// --- Commands -------------------------------------------------------------

bool CQuorvel2Doc::OnCommand(int id)
{
    // False tells the caller that the command is not handled here. A new command that depends on a
    // service also needs its entry in CommandService, or OnUpdateCommand will not recognise it.
    switch (id) {
    case res::kOpenDxf: OnFileOpenDxf(); return true;
    case res::kSaveDxf: OnFileSaveDxf(); return true;
    case res::kOpenPko: OnFileOpenPko(); return true;
    case res::kSavePko: OnFileSavePko(); return true;
    case res::kOpenJwc: OnFileOpenJwc(); return true;
    case res::kOpenJww: OnFileOpenJww(); return true;
    case res::kSaveJww: OnFileSaveJww(); return true;
    case res::kPartsFolder: OnSetPartsFolder(); return true;
    case res::kRoomAttr: OnSetRoomAttr(); return true;
    case res::kWallAttr: OnSetWallAttr(); return true;
    case res::kPenNumbers: OnSetPenNumbers(); return true;
    case res::kSetubiColors: OnSetSetubiColors(); return true;
    case res::kPlanInfo: OnPlanInfo(); return true;
    case qv::cmd::kFileSendMail: OnFileSendMail(); return true;
    default: return false;
    }
}

namespace {

// The service that carries out a document command.
bool CommandService(int id, DocumentService* service)
{
    // The drawing information has no entry because it needs no service. When the result is false,
    // *service is left unset and must not be read.
    switch (id) {
    case res::kOpenDxf: *service = DocumentService::openDxf; return true;
    case res::kSaveDxf: *service = DocumentService::saveDxf; return true;
    case res::kOpenPko: *service = DocumentService::openPko; return true;
    case res::kSavePko: *service = DocumentService::savePko; return true;
    case res::kOpenJwc: *service = DocumentService::openJwc; return true;
    case res::kOpenJww: *service = DocumentService::openJww; return true;
    case res::kSaveJww: *service = DocumentService::saveJww; return true;
    case res::kPartsFolder: *service = DocumentService::partsFolder; return true;
    case res::kRoomAttr: *service = DocumentService::roomAttributes; return true;
    case res::kWallAttr: *service = DocumentService::wallAttributes; return true;
    case res::kPenNumbers: *service = DocumentService::penNumbers; return true;
    case res::kSetubiColors: *service = DocumentService::setubiColors; return true;
    case qv::cmd::kFileSendMail: *service = DocumentService::sendFileByMail; return true;
    default: return false;
    }
}

}  // namespace

bool CQuorvel2Doc::Provides(DocumentService service) const
{
    return services_ != nullptr && services_->Provides(service);
}

bool CQuorvel2Doc::OnUpdateCommand(int id, qv::CommandState& state)
{
    // The drawing information works whatever the drawing.
    if (id == res::kPlanInfo) {
        state = qv::CommandState{};
        return true;
    }
    DocumentService service;
    if (!CommandService(id, &service))
        return false;
    state = qv::CommandState{};
    if (id == res::kSaveDxf || id == res::kSavePko || id == res::kSaveJww)
        OnUpdateFileExport(state);
    // A command is offered exactly when its work is provided.
    state.enabled = state.enabled && Provides(service);
    return true;
}

void CQuorvel2Doc::OnUpdateFileExport(qv::CommandState& state) const { state.enabled = CadMode != 0; }

// OnCommand does not ask whether a service is provided, so the handlers test the pointer
// themselves and do nothing without it.
void CQuorvel2Doc::OnFileOpenDxf()
{
    if (services_)
        services_->OpenDxf(*this);
}
void CQuorvel2Doc::OnFileSaveDxf()
{
    if (services_)
        services_->SaveDxf(*this);
}
void CQuorvel2Doc::OnFileOpenPko()
{
    if (services_)
        services_->OpenPko(*this);
}
void CQuorvel2Doc::OnFileSavePko()
{
    if (services_)
        services_->SavePko(*this);
}
void CQuorvel2Doc::OnFileOpenJwc()
{
    if (services_)
        services_->OpenJwc(*this);
}
void CQuorvel2Doc::OnFileOpenJww()
{
    if (services_)
        services_->OpenJww(*this);
}
void CQuorvel2Doc::OnFileSaveJww()
{
    if (services_)
        services_->SaveJww(*this);
}
void CQuorvel2Doc::OnSetPartsFolder()
{
    if (services_)
        services_->SetPartsFolder(*this);
}

void CQuorvel2Doc::OnSetRoomAttr()
{
    if (services_ == nullptr)
        return;
    // The service works on copies, so an exception in it leaves both the settings and the shared
    // table unchanged.
    std::array<COLORREF, 32> roomColours = m_settings.roomColors;
    std::array<COLORREF, 16> customColours = CustomColorTable;
    services_->SetRoomAttributes(*this, roomColours, customColours);
    m_settings.roomColors = roomColours;
    m_settings.customColors = customColours;
    // The custom colours are kept in two places: the settings, which are saved at close, and the
    // table this command starts from the next time.
    CustomColorTable = customColours;
}

void CQuorvel2Doc::OnSetWallAttr()
{
    if (services_)
        services_->SetWallAttributes(*this);
}
void CQuorvel2Doc::OnSetPenNumbers()
{
    if (services_)
        services_->SetPenNumbers(*this);
}
void CQuorvel2Doc::OnSetSetubiColors()
{
    if (services_)
        services_->SetSetubiColors(*this);
}

void CQuorvel2Doc::OnPlanInfo()
{
    // The information is part of the drawing file: a change must be saved.
    const PlanInfo before = m_planInfo;
    // EditPlanInfo overwrites both protection values, so the old one is kept here for the
    // comparison; confirming the dialog without a change does not mark the drawing modified.
    const std::int16_t protectionBefore = m_protection;
    if (EditPlanInfo(m_infoEntered) && (!SamePlanInfo(before, m_planInfo) || protectionBefore != m_protection))
        SetModifiedFlag(true);
    // Set even when the dialog was cancelled, so a later save does not open it again.
    m_infoEntered = 1;
}

void CQuorvel2Doc::OnFileSendMail()
{
    // Both flags are cleared before the dialog runs. If the user cancels it, no save takes place,
    // m_saveRan stays 0, and the result of an earlier save cannot send the old path by mail.
    m_saveRan = 0;
    m_lastSaveOk = false;
    if (ui_)
        ui_->RunSaveAs();
    // Only a file that was written goes to the mail program: after a failed
    // write it would be missing or an older drawing.
    if (m_saveRan == 1 && m_lastSaveOk && services_)
        services_->SendFileByMail(m_lastSavePath);
}
