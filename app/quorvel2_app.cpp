#include "app/quorvel2_app.h"

#include <algorithm>
#include <cctype>

#include "app/about_dlg.h"
#include "app/app_globals.h"
#include "app/main_frame.h"
#include "app/single_doc_template.h"
#include "app/splash_wnd.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "tools/draw_tool.h"
#include "view/quorvel_view.h"
#include "platform/application.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/paths.h"
#include "platform/message_box.h"
#include "platform/print.h"

CQuorvel2App::CQuorvel2App(DocumentFactory makeDocument, ViewFactory makeView)
    : makeDocument_(std::move(makeDocument)), makeView_(std::move(makeView))
{
    // The folders stay empty until start-up has found them.
    InitSettingsGlobals(std::string(), std::string());
    InitFrameGlobals();
    // The tools outlive a program: nothing of an earlier drawing stays held.
    CDrawTool::ForgetAllHeldEntities();
}

CQuorvel2App::~CQuorvel2App()
{
    if (qv::Application* application = qv::Application::Instance()) {
        application->SetInputFilter({});
        application->SetMainWindow(nullptr);
    }
    // The frame lets go of the view's window before either goes.
    frame_.reset();
    view_.reset();
    documentUi_.SetTemplate(nullptr);
    documentServices_.SetTemplate(nullptr);
    template_.reset();
    document_.reset();
    qv::SetFileDialogFolders(nullptr, std::string());
    CDrawTool::ForgetAllHeldEntities();
}

CommandLineInfo CQuorvel2App::ParseCommandLine(const std::vector<std::string>& arguments)
{
    // Switches begin with '-', or with '/' when the name is one of the shell's
    // switches: any other argument beginning with '/' is an absolute path.
    static const char* const kSlashSwitches[] = {"nologo", "embedding", "automation", "dde", "p", "pt",
                                                 "regserver", "unregserver", "unregister"};
    CommandLineInfo info;
    for (const std::string& argument : arguments) {
        std::string name = argument.size() > 1 ? argument.substr(1) : std::string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        bool isSwitch = argument.size() > 1 && argument[0] == '-';
        if (argument.size() > 1 && argument[0] == '/')
            isSwitch = std::find_if(std::begin(kSlashSwitches), std::end(kSlashSwitches),
                                    [&name](const char* s) { return name == s; }) != std::end(kSlashSwitches);
        if (!isSwitch) {
            if (info.fileName.empty())
                info.fileName = argument;
            continue;
        }
        if (name == "nologo" || name == "embedding" || name == "automation")
            info.showSplash = false;
    }
    return info;
}

int CQuorvel2App::SetUpFolders(const qv::UserEnvironment& environment, qv::UserFolders& folders)
{
    if (!qv::DeriveUserFolders(environment, folders)) {
        qv::MessageBox(qv::Utf8ToCp932(qv::kNoHomeFolderMessage), std::string(), qv::kMbOk);
        return qv::kNoHomeExitCode;
    }
    // There is no installer to make the folder; without it the settings and
    // room-type files are simply not written.
    qv::EnsureAppDataFolder(folders);
    // The settings start from their defaults with the folders found; the
    // document then reads the saved ones.
    InitSettingsGlobals(folders.appData, qv::Cp932FromFileSystemPath(folders.parts));
    return 0;
}

bool CQuorvel2App::InitInstance(const std::vector<std::string>& arguments, const qv::UserEnvironment& environment)
{
    qv::Application* application = qv::Application::Instance();
    if (!application)
        return false;

    CommandLineInfo commandLine = ParseCommandLine(arguments);
    SplashEnabled = commandLine.showSplash ? 1 : 0;

    qv::UserFolders folders;
    exitCode_ = SetUpFolders(environment, folders);
    if (exitCode_ != 0)
        return false;

    profile_ = std::make_unique<qv::Profile>(folders.configHome);
    // The file dialogs keep the folders of their kinds of file in it, and
    // start in the home folder.
    qv::SetFileDialogFolders(profile_.get(), folders.home);
    // The document reads the room types and the settings file of the
    // folder just set.
    document_ = makeDocument_ ? makeDocument_() : std::make_unique<CQuorvel2Doc>(&documentUi_, &documentServices_);
    if (!document_)
        return false;
    // The parts library's folder, as the settings name it, is made when it
    // is missing, so that parts can be registered into it at once (never one
    // relative to the current folder).
    if (const std::string parts = qv::FileSystemPathFromCp932(PartsFolder); !parts.empty() && parts[0] == '/')
        qv::CreateFolders(parts);
    template_ = std::make_unique<CSingleDocTemplate>(*document_, profile_.get());
    documentUi_.SetTemplate(template_.get());
    documentServices_.SetTemplate(template_.get());

    application->SetInputFilter([this](qv::PressKind press) { return PreTranslateMessage(press); });
    frame_ = std::make_unique<CMainFrame>(*template_, this);
    application->SetMainWindow(&frame_->Window());
    if (!frame_->OnCreate())
        return false;
    view_ = makeView_ ? makeView_() : std::make_unique<CQuorvelView>();
    view_->SetDocument(document_.get());
    frame_->SetView(view_.get());

    CViewBase* view = view_.get();
    CMainFrame* frame = frame_.get();
    template_->onDocumentReplaced = [view, frame] {
        frame->UpdateTitle();
        view->OnInitialUpdate();
    };
    template_->onTitleChanged = [frame] {
        frame->UpdateTitle();
        frame->UpdateRecentFileMenu();
    };
    document_->SetUpdateViewsHandler([view] { view->OnUpdate(); });
    document_->SetContentsChangingHandler([view] { view->OnContentsChanging(); });

    bool processed = commandLine.fileName.empty() ? template_->NewDocument()
                                                  : template_->OpenDocumentFile(commandLine.fileName);
    if (!processed)
        return false;

    frame_->Window().Show(true);
    frame_->Window().SetAcceptDrops(true);
    view_->Window().SetFocus();
    return true;
}

bool CQuorvel2App::PreTranslateMessage(qv::PressKind press)
{
    return CSplashWnd::HideOnInput(press);
}

void CQuorvel2App::OnAppAbout()
{
    CAboutDlg dialog;
    dialog.DoModal(frame_ ? &frame_->Window() : nullptr);
}

bool CQuorvel2App::OnCommand(int id)
{
    if (id == qv::cmd::kAppAbout) {
        OnAppAbout();
        return true;
    }
    if (id == qv::cmd::kFilePrintSetup) {
        // The framework's print setup: the printer, paper and orientation the
        // next print and preview use.
        qv::ShowPrintSetup();
        return true;
    }
    return false;
}

bool CQuorvel2App::OnUpdateCommand(int id, qv::CommandState& state)
{
    if (id != qv::cmd::kAppAbout && id != qv::cmd::kFilePrintSetup)
        return false;
    state = qv::CommandState{};
    return true;
}
