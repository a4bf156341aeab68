/*
 * Runs a modal dialog on a copy of PartsFolder and stores the copy back only on OK. The text moves
 * between folderText and the edit field through UpdateData, and the browse button fills the same
 * field by way of BrowseForFolder. Paths are CP932 here and are converted to file system bytes
 * only around the chooser.
 */
#include "exchange/parts/inport_folder_dlg.h"

#include "model/settings_globals.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace {

enum LabelId : int { kExplanation = 2001, kFrame };

// "選択したフォルダの名前には、使えない文字が含まれています。"
const std::string& UnusableNameMessage()
{
    static const std::string text = "選択したフォルダの名前には、使えない文字が含まれています。"_cp932;
    return text;
}

}  // namespace

CInportFolderDlg::CInportFolderDlg() : qv::Dialog(230, 90, "部品データ設定"_cp932)
{
    AddStatic(kExplanation, qv::DialogRect{8, 8, 214, 18},
              "部品データのを格納するフォルダを設定します。選択ボタンで選択可能"_cp932);
    AddGroupBox(kFrame, qv::DialogRect{6, 28, 218, 32}, " 部品データフォルダ名称 "_cp932);
    AddEdit(kFolderEdit, qv::DialogRect{12, 41, 164, 12}, kMaxFolderBytes);
    AddButton(kBrowseButton, qv::DialogRect{180, 40, 38, 14}, "参　照"_cp932);
    AddButton(qv::kIdOk, qv::DialogRect{112, 68, 52, 15}, "設　定"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{170, 68, 52, 15}, "キャンセル"_cp932);
}

bool CInportFolderDlg::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CInportFolderDlg::OnOK()
{
    // A failed exchange leaves the dialog open, with the field as typed.
    if (UpdateData(true))
        EndDialog(qv::kIdOk);
}

void CInportFolderDlg::DoDataExchange(qv::DataExchange& dx)
{
    // The limit counts bytes, so 80 leaves room for 40 double-byte characters.
    dx.Text(kFolderEdit, folderText, kMaxFolderBytes);
}

void CInportFolderDlg::OnNotify(int id, qv::Notify what)
{
    if (id == kBrowseButton && what == qv::Notify::clicked)
        OnBrowse();
}

void CInportFolderDlg::OnBrowse()
{
    // What is typed so far is where the chooser opens; a text too long
    // for the field still opens it there.
    folderText = GetItemText(kFolderEdit);
    std::string chosen;
    // On cancel folderText keeps the raw field text; that does no harm, as OnOK reads the field
    // again with its limit.
    if (!BrowseForFolder(&chosen, folderText))
        return;
    folderText = chosen;
    UpdateData(false);
}

bool BrowseForFolder(std::string* path, const std::string& currentFolder)
{
    // Cleared first so that both failing returns leave it empty. `path` must therefore not be the
    // string passed as `currentFolder`, which is read afterwards; OnBrowse passes a separate one.
    path->clear();
    qv::FolderDialogRequest request;
    request.title = "フォルダーを選択してください"_cp932;
    request.folder = qv::FileSystemPathFromCp932(currentFolder);
    // Where the folder typed is none, the chooser opens where one was
    // chosen last.
    request.lastFolder.entry = "Parts";
    std::string chosen;
    if (!qv::RunFolderDialog(request, chosen))
        return false;
    int errors = 0;
    std::string cp932 = qv::Cp932FromFileSystemPath(chosen, &errors);
    // A name the model cannot hold would not lead back to the folder.
    if (errors != 0) {
        qv::MessageBox(UnusableNameMessage(), std::string(), qv::kMbOk | qv::kMbIconExclamation);
        return false;
    }
    *path = std::move(cp932);
    return true;
}

void RunPartsFolderSetting()
{
    CInportFolderDlg dialog;
    dialog.folderText = PartsFolder;
    if (dialog.DoModal() != qv::kIdOk)
        return;
    PartsFolder = dialog.folderText;
}
