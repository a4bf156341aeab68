/*
 * Asks for a format and a folder in one dialog and for a file name in a second, then hands the
 * document's entity list to the format's writer, limited to the selection. The combo index of the
 * first dialog picks the row of kTexts that drives the rest. CAD mode is held on by a scope object
 * around the write. A cancel in either dialog ends the command before the drawing is touched.
 */
#include "exchange/parts/part_registration.h"

#include "exchange/exchange_formats.h"
#include "model/cad_mode.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace {

// The drawing scale a part is written at (1:100).
constexpr float kPartScale = 100.0f;

enum LabelId : int { kFormatLabel = 2001 };

// In the order of kTexts: the index chosen in the combo is used there unchanged.
constexpr const char* kFormatNames[] = {" ＤＸＦフォーマット", " PKO(PelkoCAD)形式", " JWW(JW_ＣＡＤ)形式"};

struct RegistrationTexts {
    ExchangeFormat format;
    const char* extension;
    const char* filter;
    const char* title;
};

// UTF-8 here, CP932 in the dialog; by the format index.
constexpr RegistrationTexts kTexts[] = {
    {ExchangeFormat::dxf, "dxf", "図面データ (*.DXF)", "DXF形式で部品データの登録"},
    {ExchangeFormat::pko, "pko", "図面データ (*.PKO)", "PKO形式で部品データの登録"},
    {ExchangeFormat::jww, "jww", "図面データ (*.JWW)", "JWW形式で部品データの登録"},
};

// CAD drawing mode on for the time of a write, when it is off: the drawing
// gets the wall lines of its rooms and walls and loses them again. The
// drawing is the same afterwards, so protection does not refuse the switch
// and the modified flag stays as it was.
class CadModeForWrite {
public:
    explicit CadModeForWrite(CQuorvel2Doc& doc) : doc_(doc)
    {
        // With the mode already on, switched_ stays false and the destructor leaves the mode as
        // the user had it.
        if (CadMode != 0)
            return;
        const std::int16_t protection = doc_.m_protection;
        doc_.m_protection = 0;
        // Both tests are needed: only a switch that reported success and really left the mode on
        // is undone later.
        switched_ = doc_.ToggleCadMode(true) == 0 && CadMode != 0;
        // Put back right after the switch, whether it succeeded or not, so the write itself runs
        // under the document's own protection.
        doc_.m_protection = protection;
    }
    ~CadModeForWrite()
    {
        // ToggleCadMode flips the state, so the mode is tested again; were it off by now, the call
        // would switch it on.
        if (switched_ && CadMode != 0)
            doc_.ToggleCadMode(true);
    }
    // A copy would toggle a second time on its destruction and leave the mode on.
    CadModeForWrite(const CadModeForWrite&) = delete;
    CadModeForWrite& operator=(const CadModeForWrite&) = delete;

private:
    CQuorvel2Doc& doc_;
    bool switched_ = false;
};

// The save dialog of the format in the folder; false when it is cancelled.
bool AskPartFile(const RegistrationTexts& texts, const std::string& folder, std::string* path)
{
    qv::FileDialogRequest request;
    request.save = true;
    request.title = qv::Utf8ToCp932(texts.title);
    request.filters = {{qv::Utf8ToCp932(texts.filter), std::string("*.") + texts.extension}};
    request.defaultExtension = texts.extension;
    request.initialName = "未設定ファイル"_cp932;
    // The folder is in file system bytes already, unlike the title and the filter text, which are
    // converted to CP932.
    request.folder = folder;
    request.overwritePrompt = true;
    return qv::RunFileDialog(request, *path);
}

}  // namespace

std::string PartWriteFailedMessage(const ExchangeResult& result, const std::string& path)
{
    if (!result.message.empty())
        return result.message;
    // The path comes in file system bytes and the message is CP932, hence the conversion.
    return std::string("部品ファイルを書き込めませんでした。\n"_cp932) + qv::Cp932FromFileSystemPath(path);
}

CGaibuDataSaveDlg::CGaibuDataSaveDlg()
    : qv::Dialog(180, 196, "部品データ登録場所指定"_cp932),
      folderPath(qv::FileSystemPathFromCp932(PartsFolder))
{
    AddStatic(kFormatLabel, qv::DialogRect{7, 9, 56, 10}, " 登録データ形式"_cp932);
    AddComboBox(kFormatCombo, qv::DialogRect{64, 7, 109, 60});
    AddTreeControl(kTree, qv::DialogRect{7, 24, 166, 144});
    AddButton(qv::kIdOk, qv::DialogRect{62, 174, 52, 15}, "登　録"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{121, 174, 52, 15}, "キャンセル"_cp932);
}

bool CGaibuDataSaveDlg::OnInitDialog()
{
    ResetContent(kFormatCombo);
    for (const char* name : kFormatNames)
        AddString(kFormatCombo, qv::Utf8ToCp932(name));
    // Comes after the entries are added, as the exchange selects one of them by its index.
    UpdateData(false);
    tree_.Fill(*this, kTree, PartsFolder, false);
    return true;
}

void CGaibuDataSaveDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.ComboIndex(kFormatCombo, formatIndex);
}

void CGaibuDataSaveDlg::OnOK()
{
    if (UpdateData(true))
        EndDialog(qv::kIdOk);
}

void CGaibuDataSaveDlg::OnNotify(int id, qv::Notify what)
{
    if (id != kTree)
        return;
    if (what == qv::Notify::itemExpanded || what == qv::Notify::itemCollapsed) {
        tree_.OnExpansionChanged(*this, what == qv::Notify::itemExpanded);
    } else if (what == qv::Notify::selectionChanged) {
        // Entries without a node, and a parts folder that could not be read, whose node has an
        // empty path, leave the folder chosen before in place.
        if (const PartsFolderTree::Node* node = tree_.NodeOf(*this, TreeGetSelection(kTree)))
            if (node->isFolder && !node->path.empty())
                folderPath = node->path;
    }
}

void RunPartRegistration(CQuorvel2Doc& doc)
{
    CGaibuDataSaveDlg dialog;
    if (dialog.DoModal() != qv::kIdOk)
        return;
    // Keeps the index inside the three rows of kTexts.
    if (dialog.formatIndex < 0 || dialog.formatIndex > 2)
        return;
    const RegistrationTexts& texts = kTexts[dialog.formatIndex];
    const ExchangeWriter write = GetExchangeFunctions(texts.format).write;
    if (write == nullptr)
        return;
    std::string path;
    if (!AskPartFile(texts, dialog.folderPath, &path))
        return;

    // Created only after both dialogs, so a cancel never switches the mode. It lives to the end of
    // the function, so a failure message is shown before the mode is switched back.
    CadModeForWrite cad(doc);
    ExchangeWriteRequest request;
    request.path = path;
    request.list = &doc.m_entities;
    request.selectedOnly = true;
    request.scale = kPartScale;
    const ExchangeResult result = write(request);
    if (!result.ok)
        doc.ShowMessage(PartWriteFailedMessage(result, path), qv::kMbOk | qv::kMbIconExclamation);
}
