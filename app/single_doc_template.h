// The framework's handling of the single document: new, open, save, save as,
// the recent-files list and the question before a modified drawing is
// dropped. The document itself is reached only through qv::Document.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/document.h"
#include "platform/profile.h"
#include "platform/recent_files.h"

class CSingleDocTemplate {
public:
    // `profile` keeps the recent files (may be null: the list then lives only
    // in memory).
    CSingleDocTemplate(qv::Document& document, qv::Profile* profile);

    qv::Document& Document() { return document_; }
    const qv::RecentFileList& RecentFiles() const { return recent_; }

    // Called after the drawing changed to another (new or opened), and after
    // the path or the recent files changed.
    std::function<void()> onDocumentReplaced;
    std::function<void()> onTitleChanged;

    // Commands. New with `fill`: the emptied document is filled (without
    // allocating: nothing may fail there) before the views are told, so
    // that a drawing built apart replaces the one shown as a new drawing.
    bool OnFileNew(const std::function<void()>& fill = {});
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnOpenRecentFile(int index);

    // Opens a file (file system bytes) into the document after asking about
    // a modified drawing; false when the user cancelled or the file could
    // not be read (the drawing shown before then stays as it was: its
    // entities, its path and its modified flag).
    bool OpenDocumentFile(const std::string& path);
    // A new, empty drawing without asking (start-up); `fill` as for OnFileNew.
    bool NewDocument(const std::function<void()>& fill = {});

    // Asks whether to save a modified drawing: true when it may be dropped
    // (saved, or the user said no), false when the user cancelled or saving
    // failed.
    bool SaveModified();

private:
    enum class OpenResult { opened, cancelled, failed };
    OpenResult Open(const std::string& path);
    bool DoSave(const std::string& path, bool askName);
    void AddRecent(const std::string& path);
    void SaveRecent();

    qv::Document& document_;
    qv::Profile* profile_;
    qv::RecentFileList recent_;
};
