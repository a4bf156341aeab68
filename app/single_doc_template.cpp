/*
 * Carries out new, open, save and save as for the one document and keeps the recent files in step.
 * Opening, and New as a command, pass through SaveModified before the drawing is replaced;
 * NewDocument itself does not ask. After a successful open or save the path and the modified flag
 * are set first, then AddRecent stores the list and fires onTitleChanged. onDocumentReplaced comes
 * last, and only when another drawing has taken the place of the old one.
 */
#include "app/single_doc_template.h"

#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "res/resources.h"

namespace {

// The drawing files of the program (document string 128).
constexpr char kExtension[] = "qvl";
constexpr char kFilterName[] = "Quorvel2 Files (*.qvl)";
constexpr auto& kAllFilesName = "すべてのファイル (*.*)"_cp932;
// After the drawing's title.
constexpr auto& kAskToSave = " への変更を保存しますか？"_cp932;

qv::FileDialogRequest DrawingDialog(bool save)
{
    qv::FileDialogRequest request;
    request.save = save;
    request.filters = {{kFilterName, "*.qvl"}, {kAllFilesName, "*"}};
    request.defaultExtension = kExtension;
    return request;
}

}  // namespace

CSingleDocTemplate::CSingleDocTemplate(qv::Document& document, qv::Profile* profile)
    : document_(document), profile_(profile), recent_(qv::kRecentFileCount)
{
    if (profile_)
        recent_ = profile_->LoadRecentFiles(qv::kRecentFileCount);
}

bool CSingleDocTemplate::NewDocument(const std::function<void()>& fill)
{
    document_.SetPathName(std::string());
    document_.SetModifiedFlag(false);
    if (!document_.OnNewDocument())
        return false;
    if (fill)
        fill();
    // Cleared again because fill may have marked the document modified; the views are told only
    // after that.
    document_.SetModifiedFlag(false);
    if (onDocumentReplaced)
        onDocumentReplaced();
    return true;
}

bool CSingleDocTemplate::OnFileNew(const std::function<void()>& fill)
{
    if (!SaveModified())
        return false;
    return NewDocument(fill);
}

void CSingleDocTemplate::OnFileOpen()
{
    std::string path;
    if (qv::RunFileDialog(DrawingDialog(false), path))
        OpenDocumentFile(path);
}

bool CSingleDocTemplate::OpenDocumentFile(const std::string& path)
{
    return Open(path) == OpenResult::opened;
}

CSingleDocTemplate::OpenResult CSingleDocTemplate::Open(const std::string& path)
{
    // Asked before the file is read, since a successful read replaces the drawing. A save that
    // fails or is cancelled here also ends as cancelled.
    if (!SaveModified())
        return OpenResult::cancelled;
    if (!document_.OnOpenDocument(path)) {
        // The file was not taken: the drawing shown before stays as it was,
        // with its path and its modified flag (also when the user chose not
        // to save its changes).
        return OpenResult::failed;
    }
    document_.SetPathName(path);
    document_.SetModifiedFlag(false);
    // The file read whole: a copy a save in place kept of it is no longer
    // needed.
    qv::ForgetKeptCopy(path);
    // Fires onTitleChanged, so the new path must already be set.
    AddRecent(path);
    if (onDocumentReplaced)
        onDocumentReplaced();
    return OpenResult::opened;
}

void CSingleDocTemplate::OnOpenRecentFile(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= recent_.Count())
        return;
    // Kept by path, not by index: Open may first save the old drawing, and AddRecent then changes
    // the list, so the entry chosen at index 2 could stand at 3 afterwards.
    std::string path = recent_.File(static_cast<std::size_t>(index));
    // A cancelled open says nothing about the file, so its entry stays.
    if (Open(path) == OpenResult::failed) {
        // A file that cannot be opened leaves the list.
        for (std::size_t i = 0; i < recent_.Count(); ++i)
            if (recent_.File(i) == path) {
                recent_.Remove(i);
                break;
            }
        SaveRecent();
        // AddRecent did not run for the failed file, so the menu is told of the removal here.
        if (onTitleChanged)
            onTitleChanged();
    }
}

bool CSingleDocTemplate::OnFileSave()
{
    return DoSave(document_.PathName(), document_.PathName().empty());
}

bool CSingleDocTemplate::OnFileSaveAs()
{
    return DoSave(document_.PathName(), true);
}

bool CSingleDocTemplate::DoSave(const std::string& currentPath, bool askName)
{
    std::string path = currentPath;
    if (askName) {
        qv::FileDialogRequest request = DrawingDialog(true);
        if (currentPath.empty()) {
            request.initialName = document_.Title() + "." + kExtension;
        } else {
            std::string::size_type slash = currentPath.find_last_of('/');
            // For "/home/a/plan.qvl" slash is 7, giving the name "plan.qvl" and the folder
            // "/home/a". Without a slash, npos + 1 wraps to 0 and the whole path is the name.
            request.initialName = qv::Cp932FromFileSystemPath(currentPath.substr(slash + 1));
            if (slash != std::string::npos)
                request.folder = currentPath.substr(0, slash);
        }
        if (!qv::RunFileDialog(request, path))
            return false;
    }
    // On failure the path, the modified flag and the recent files stay as they were.
    if (!document_.OnSaveDocument(path))
        return false;
    document_.SetPathName(path);
    document_.SetModifiedFlag(false);
    AddRecent(path);
    return true;
}

bool CSingleDocTemplate::SaveModified()
{
    if (!document_.IsModified())
        return true;
    int answer = qv::MessageBox(document_.Title() + kAskToSave, std::string(), qv::kMbYesNoCancel | qv::kMbIconExclamation);
    if (answer == qv::kIdCancel)
        return false;
    if (answer == qv::kIdNo)
        return true;
    // Cancelling the name dialog gives false here too, so the caller keeps the drawing.
    return OnFileSave();
}

void CSingleDocTemplate::AddRecent(const std::string& path)
{
    recent_.Add(path);
    SaveRecent();
    if (onTitleChanged)
        onTitleChanged();
}

void CSingleDocTemplate::SaveRecent()
{
    if (profile_)
        profile_->SaveRecentFiles(recent_);
}
