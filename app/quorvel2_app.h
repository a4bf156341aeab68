// The application object: the settings' defaults, start-up (command line,
// folders, the recent files, the document, frame and view, the first
// drawing), the first look at every press for the splash window, and the
// About box.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_document_services.h"
#include "app/app_document_ui.h"
#include "platform/command.h"
#include "platform/application.h"
#include "platform/document.h"
#include "platform/paths.h"
#include "platform/profile.h"

class CMainFrame;
class CSingleDocTemplate;
class CViewBase;

// What the command line asks for.
struct CommandLineInfo {
    std::string fileName;   // a drawing to open (file system bytes), or empty
    bool showSplash = true; // cleared by /nologo, -nologo, /Embedding, /Automation
};

class CQuorvel2App : public qv::CommandTarget {
public:
    using DocumentFactory = std::function<std::unique_ptr<qv::Document>()>;
    using ViewFactory = std::function<std::unique_ptr<CViewBase>()>;

    // Gives every settings global its default. Without factories the
    // drawing document, with the application's user interface and services
    // (DocumentUserInterface, DocumentServiceProvider), and the drawing view
    // are used.
    explicit CQuorvel2App(DocumentFactory makeDocument = {}, ViewFactory makeView = {});
    ~CQuorvel2App() override;

    // Start-up; false ends the program with ExitCode(). Needs the
    // qv::Application object.
    bool InitInstance(const std::vector<std::string>& arguments, const qv::UserEnvironment& environment);
    int ExitCode() const { return exitCode_; }

    static CommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments);
    // Finds the user's folders and starts the settings globals with them
    // (AppDataFolder, and PartsFolder in CP932). With
    // no home at all it shows "インストーラーより正しくインストールしてください！"
    // and returns the exit code 1; 0 otherwise.
    static int SetUpFolders(const qv::UserEnvironment& environment, qv::UserFolders& folders);

    // Sees every key and mouse-button press first; true when it was used up.
    bool PreTranslateMessage(qv::PressKind press);
    void OnAppAbout();

    CMainFrame* Frame() const { return frame_.get(); }
    qv::Document* Document() const { return document_.get(); }
    CSingleDocTemplate* Template() const { return template_.get(); }
    CViewBase* View() const { return view_.get(); }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, qv::CommandState& state) override;

    CAppDocumentUi& DocumentUserInterface() { return documentUi_; }
    CAppDocumentServices& DocumentServiceProvider() { return documentServices_; }

private:
    // The document's user interface and services outlive the document.
    CAppDocumentUi documentUi_;
    CAppDocumentServices documentServices_;
    DocumentFactory makeDocument_;
    ViewFactory makeView_;
    int exitCode_ = 0;
    std::unique_ptr<qv::Profile> profile_;
    std::unique_ptr<qv::Document> document_;
    std::unique_ptr<CSingleDocTemplate> template_;
    std::unique_ptr<CViewBase> view_;
    std::unique_ptr<CMainFrame> frame_;
};
