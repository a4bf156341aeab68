// The framework's side of a document: the single drawing that the program's
// document class holds. The framework (new, open, save, save as, the recent
// files, the question before a modified drawing is dropped) drives a document
// through this interface; the program's document implements the virtual
// operations and reports changes with SetModifiedFlag.
//
// Paths are the file system's own bytes (UTF-8); titles are CP932.
#pragma once

#include <functional>
#include <string>

#include "platform/command.h"
#include "platform/cp932_literal.h"

namespace qv {

// The title of a drawing that has no file yet.
inline constexpr auto& kUntitledTitle = "無題"_cp932;

class Document : public CommandTarget {
public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document() override = default;

    // Empties the drawing for a new one. The framework has already cleared
    // the path and the modified flag. False fails the New command.
    virtual bool OnNewDocument() = 0;
    // Reads the file. False means the drawing could not be taken (the
    // document has told the user why) and must leave the drawing shown
    // before untouched: the framework then keeps it as it was, with its path
    // and its modified flag. On success the framework sets the path and
    // clears the modified flag.
    virtual bool OnOpenDocument(const std::string& path) = 0;
    // Writes the file. False means nothing usable was written (the document
    // has told the user why); the drawing then stays modified.
    virtual bool OnSaveDocument(const std::string& path) = 0;
    // Called before the document goes away with the program.
    virtual void OnCloseDocument() {}

    // Commands routed to the document; none by default.
    bool OnCommand(int) override { return false; }
    bool OnUpdateCommand(int, CommandState&) override { return false; }

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    // The file the drawing belongs to; empty while it is untitled.
    const std::string& PathName() const { return path_; }
    void SetPathName(const std::string& path);
    // The name shown in the frame's title: the file name of the path (CP932),
    // or the untitled name.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& cp932Title) { title_ = cp932Title; }

    // Asks the views to show the drawing again (the framework installs it).
    void UpdateAllViews() const
    {
        if (updateViews_)
            updateViews_();
    }
    void SetUpdateViewsHandler(std::function<void()> handler) { updateViews_ = std::move(handler); }

    // Tells the views that the document is about to take away or relink
    // content of its own accord (not as the edit of an input in progress),
    // so that no input in progress goes on holding it: the views end what
    // they are doing with it first (the framework installs it).
    void ContentsChanging() const
    {
        if (contentsChanging_)
            contentsChanging_();
    }
    void SetContentsChangingHandler(std::function<void()> handler) { contentsChanging_ = std::move(handler); }

private:
    bool modified_ = false;
    std::string path_;
    std::string title_ = kUntitledTitle;
    std::function<void()> updateViews_;
    std::function<void()> contentsChanging_;
};

}  // namespace qv
