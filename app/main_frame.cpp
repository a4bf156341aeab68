/*
 * Ties the main window to the view, the document template, the tool bars and the dialogs inside
 * them. OnCreate builds the menu and bars first and then the dialogs that sit in those bars.
 * Commands and their update queries travel the same route: view, document, frame, then the last
 * target. Palettes and operation boxes are owned in arrays indexed by kind, where a null slot
 * means none is open. The rest of the program finds the frame through Get, valid from construction
 * to destruction.
 */
#include "app/main_frame.h"

#include <cstdio>
#include <map>

#include "app/single_doc_template.h"
#include "app/splash_wnd.h"
#include "view/view_base.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/paths.h"
#include "res/resources.h"

namespace {

CMainFrame* g_frame = nullptr;

// Being local to the function, the map is built on first use, so a registration made while other
// static objects are being initialised already finds it.
std::map<int, CMainFrame::OperationBoxFactory>& OperationBoxFactories()
{
    static std::map<int, CMainFrame::OperationBoxFactory> factories;
    return factories;
}

constexpr auto& kOperationCaption = "オペレーション"_cp932;

bool IsRecentFileCommand(int id)
{
    return id >= qv::cmd::kFileMruFirst && id < qv::cmd::kFileMruFirst + static_cast<int>(qv::kRecentFileCount);
}

}  // namespace

CMainFrame::OperationBoxFactory CMainFrame::RegisterOperationBox(int kind, OperationBoxFactory factory)
{
    // The swap stores the new factory and leaves the previous one in the parameter, so the caller
    // gets it back and can restore it later. For a kind not registered before, the returned
    // factory is empty.
    std::swap(OperationBoxFactories()[kind], factory);
    return factory;
}

CMainFrame::CMainFrame(CSingleDocTemplate& docTemplate, qv::CommandTarget* commandTargetLast)
    : template_(docTemplate), last_(commandTargetLast), window_(*this)
{
    g_frame = this;
    SetViewFrame(this);
}

CMainFrame::~CMainFrame()
{
    // The splash window belongs to the frame's window and goes with it.
    delete SplashWindow;
    // Palettes and boxes have their windows destroyed here in the body, while window_ and its tool
    // bars still exist.
    for (auto& popup : popups_)
        if (popup)
            popup->DestroyWindow();
    popups_ = {};
    for (auto& box : operationBoxes_)
        if (box)
            box->DestroyWindow();
    operationBoxes_ = {};
    msgDialog.reset();
    gridDialog.reset();
    window_.SetView(nullptr);
    // Cleared only while it still points here, so destroying an older frame does not unregister a
    // newer one.
    if (g_frame == this)
        g_frame = nullptr;
    if (CurrentViewFrame() == this)
        SetViewFrame(nullptr);
}

CMainFrame* CMainFrame::Get()
{
    return g_frame;
}

bool CMainFrame::OnCreate()
{
    // menu_ keeps the menu as loaded, with the recent-file placeholder; UpdateRecentFileMenu works
    // on a copy of it each time.
    menu_ = res::LoadMenu(res::kMainResource);
    window_.SetMenu(menu_);
    window_.SetAccelerators(res::LoadAccelerators());
    UpdateRecentFileMenu();

    // The tool bars: main and grid bar at the top, message and layer bar at
    // the bottom, each second one to the right of the first.
    qv::ToolBarSpec specs[] = {res::LoadToolBar(res::kMainResource), res::LoadToolBar(res::kGridToolBar),
                               res::LoadToolBar(res::kMsgToolBar), res::LoadToolBar(res::kLayerToolBar)};
    // An empty bar means its resource did not load; creation fails before any bar is added.
    for (const qv::ToolBarSpec& spec : specs)
        if (spec.buttons.empty())
            return false;
    mainToolBar = &window_.AddToolBar(specs[0]);
    gridToolBar = &window_.AddToolBar(specs[1]);

    qv::ToolBarSpec operation;
    operation.id = res::kOperationBar;
    operation.caption = kOperationCaption;
    operation.side = qv::DockSide::top;
    operation.newRow = true;
    operation.dockTopBottomOnly = true;
    operationBar = &window_.AddToolBar(operation);

    msgToolBar = &window_.AddToolBar(specs[2]);
    layerToolBar = &window_.AddToolBar(specs[3]);

    // The order matters: ShowPointerCoordinates addresses X as pane 1 and Y as pane 2.
    window_.SetStatusPanes({
        {qv::PaneKind::message, res::LoadString(res::kIdleMessageString)},
        {qv::PaneKind::text, res::LoadString(res::kPaneXString)},
        {qv::PaneKind::text, res::LoadString(res::kPaneYString)},
        {qv::PaneKind::kana, std::string()},
        {qv::PaneKind::caps, std::string()},
        {qv::PaneKind::num, std::string()},
        {qv::PaneKind::scroll, std::string()},
    });

    msgDialog = std::make_unique<CMsgOperateDlg>();
    if (!msgDialog->CreateInToolBar(*msgToolBar))
        return false;
    gridDialog = std::make_unique<CGrigBarDlg>();
    if (!gridDialog->CreateInToolBar(*gridToolBar))
        return false;

    // Stays hidden until SetOperationBox is given a kind other than 0.
    operationBar->SetVisible(false);
    CSplashWnd::Display(this);
    return true;
}

void CMainFrame::SetView(CViewBase* view)
{
    // view_ serves the command route and window_ shows the view's window; both are set together,
    // and null detaches both.
    view_ = view;
    window_.SetView(view ? &view->Window() : nullptr);
}

void CMainFrame::UpdateTitle()
{
    window_.SetTitle(template_.Document().Title() + " - " + res::LoadString(res::kAppTitleString));
}

void CMainFrame::UpdateRecentFileMenu()
{
    // Starting from the untouched menu finds the placeholder again on every update, so entries of
    // an earlier list cannot pile up.
    std::vector<qv::MenuItem> menu = menu_;
    const qv::RecentFileList& recent = template_.RecentFiles();
    for (qv::MenuItem& popup : menu) {
        for (std::size_t i = 0; i < popup.items.size(); ++i) {
            if (popup.items[i].command != qv::cmd::kFileMruFirst)
                continue;
            if (recent.Empty())
                break;  // the placeholder stays, greyed
            qv::MenuItem placeholder = popup.items[i];
            // The placeholder gives way to the files, inserted from its own position on: at index
            // 5 with three files they take 5, 6 and 7, and the items that followed move down.
            popup.items.erase(popup.items.begin() + static_cast<std::ptrdiff_t>(i));
            for (std::size_t n = 0; n < recent.Count(); ++n) {
                qv::MenuItem item;
                item.command = qv::cmd::kFileMruFirst + static_cast<int>(n);
                // "&1 path"; an '&' of the path itself is doubled.
                std::string path = qv::Cp932FromFileSystemPath(recent.File(n));
                std::string shown;
                // Going byte by byte does not split a character: the second byte of a CP932 pair
                // is 0x40 or above, so it is never '&' (0x26).
                for (char c : path)
                    shown += c == '&' ? std::string("&&") : std::string(1, c);
                item.text = std::string("&").append(std::to_string(n + 1)).append(" ").append(shown);
                item.statusText = placeholder.statusText;
                popup.items.insert(popup.items.begin() + static_cast<std::ptrdiff_t>(i + n), item);
            }
            break;
        }
    }
    window_.SetMenu(menu);
}

void CMainFrame::ShowPointerCoordinates(float x, float y)
{
    float values[2] = {x, y};
    const char* formats[2] = {"X :%7.0f", "Y :%7.0f"};
    for (int i = 0; i < 2; ++i) {
        float v = values[i];
        // Without this, -0.4 would be printed as "-0". It also shows 0.7 as 0, where the format
        // would round it to 1.
        if (v > -1.0f && v < 1.0f)
            v = 0.0f;
        char text[64];
        std::snprintf(text, sizeof text, formats[i], static_cast<double>(v));
        window_.SetPaneText(1 + i, text);
    }
}

void CMainFrame::OpenPopup(int popupKind)
{
    // Besides kinds out of range, a palette already open is left alone, so repeated calls do not
    // create a second one.
    if (popupKind < 1 || popupKind > 8 || popupKind == kPopupDelete || popups_[static_cast<std::size_t>(popupKind)])
        return;
    std::unique_ptr<qv::Dialog> palette = MakePalette(popupKind);
    // The slot is filled only once the window exists; a palette that fails to open is deleted on
    // return and can be tried again.
    if (palette && palette->CreateModeless(&window_))
        popups_[static_cast<std::size_t>(popupKind)] = std::move(palette);
}

void CMainFrame::ClosePopup(int popupKind)
{
    // Kind 0 stands for the room palette here, although OpenPopup rejects 0.
    if (popupKind == 0)
        popupKind = kPopupRoom;
    if (popupKind < 1 || popupKind > 8 || popupKind == kPopupDelete)
        return;
    // The slot is emptied first, so Popup already gives null while the window is being destroyed;
    // the object itself lives until this function returns.
    std::unique_ptr<qv::Dialog> palette = std::move(popups_[static_cast<std::size_t>(popupKind)]);
    if (palette)
        palette->DestroyWindow();
}

qv::Dialog* CMainFrame::Popup(int popupKind) const
{
    if (popupKind < 0 || popupKind >= static_cast<int>(popups_.size()))
        return nullptr;
    return popups_[static_cast<std::size_t>(popupKind)].get();
}

void CMainFrame::SetOperationBox(int kind)
{
    // Asking for the current kind keeps the existing box and whatever was typed into it.
    if (kind == operationBoxKind)
        return;
    // The new box is made before the old one gives up its values.
    if (kind >= 1 && kind <= kOperationBoxKinds) {
        auto it = OperationBoxFactories().find(kind);
        if (it != OperationBoxFactories().end() && it->second) {
            std::unique_ptr<COperationBox> box = it->second();
            if (box && box->CreateInToolBar(*operationBar)) {
                box->UpdateData(false);
                // If no factory is registered or creation fails, the slot stays empty, yet the
                // kind below still becomes current. OperationBox then returns null, so callers
                // have to check for it.
                operationBoxes_[static_cast<std::size_t>(kind)] = std::move(box);
            }
        }
    }
    // The old box is not read again: what it would read goes with it, and a
    // refused value in it must not show a message or take the focus.
    if (operationBoxKind >= 1 && operationBoxKind <= kOperationBoxKinds) {
        std::unique_ptr<COperationBox> old = std::move(operationBoxes_[static_cast<std::size_t>(operationBoxKind)]);
        if (old)
            old->DestroyWindow();
    }
    operationBoxKind = kind;
    // Visibility follows the kind, not the box: any kind but 0 shows the bar.
    operationBar->SetVisible(kind != 0);
}

void CMainFrame::FocusOperationBox()
{
    if (COperationBox* box = OperationBox())
        box->SetFocus(0);
}

COperationBox* CMainFrame::OperationBox() const
{
    if (operationBoxKind < 1 || operationBoxKind > kOperationBoxKinds)
        return nullptr;
    return operationBoxes_[static_cast<std::size_t>(operationBoxKind)].get();
}

void CMainFrame::SendCommand(int id)
{
    window_.SendCommand(id);
}

void CMainFrame::RefillGridBar()
{
    if (gridDialog)
        gridDialog->FillDivisionCombo();
}

void CMainFrame::ShowPrompt(const std::string& text)
{
    // Prompts may arrive before OnCreate has made the message dialog, and are dropped then.
    if (!msgDialog)
        return;
    msgDialog->alertFlag = 0;
    msgDialog->text = text;
    msgDialog->OnPaint();
}

std::string CMainFrame::Prompt() const
{
    return msgDialog ? msgDialog->text : std::string();
}

void CMainFrame::OnCommand(int id)
{
    // The first target that returns true ends the route, so the view can take a command before the
    // document or the frame sees it. OnUpdateCommand has to keep the same order, or a menu item
    // would show the state of a different handler.
    if (view_ && view_->OnCommand(id))
        return;
    if (template_.Document().OnCommand(id))
        return;
    if (FrameCommand(id))
        return;
    if (last_)
        last_->OnCommand(id);
}

qv::CommandState CMainFrame::OnUpdateCommand(int id)
{
    // A command nobody handles is greyed.
    qv::CommandState state;
    if (view_ && view_->OnUpdateCommand(id, state))
        return state;
    if (template_.Document().OnUpdateCommand(id, state))
        return state;
    if (FrameUpdate(id, state))
        return state;
    if (last_ && last_->OnUpdateCommand(id, state))
        return state;
    return qv::CommandState{false, false};
}

bool CMainFrame::FrameCommand(int id)
{
    switch (id) {
    case qv::cmd::kFileNew: template_.OnFileNew(); return true;
    case qv::cmd::kFileOpen: template_.OnFileOpen(); return true;
    case qv::cmd::kFileSave: template_.OnFileSave(); return true;
    case qv::cmd::kFileSaveAs: template_.OnFileSaveAs(); return true;
    case qv::cmd::kAppExit: window_.Close(); return true;
    default: break;
    }
    if (IsRecentFileCommand(id)) {
        template_.OnOpenRecentFile(id - qv::cmd::kFileMruFirst);
        return true;
    }
    return false;
}

// Answers for the same ids as FrameCommand. An id added only there would stay greyed unless
// another target answers for it.
bool CMainFrame::FrameUpdate(int id, qv::CommandState& state)
{
    switch (id) {
    case qv::cmd::kFileNew:
    case qv::cmd::kFileOpen:
    case qv::cmd::kFileSave:
    case qv::cmd::kFileSaveAs:
    case qv::cmd::kAppExit:
        state = qv::CommandState{};
        return true;
    default: break;
    }
    if (IsRecentFileCommand(id)) {
        // With two recent files, offsets 0 and 1 are enabled and the rest greyed. An empty list
        // greys offset 0 too, which is the placeholder.
        state.enabled = static_cast<std::size_t>(id - qv::cmd::kFileMruFirst) < template_.RecentFiles().Count();
        state.checked = false;
        return true;
    }
    return false;
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths)
{
    // One drawing at a time: the first file dropped is opened.
    if (!paths.empty())
        template_.OpenDocumentFile(paths.front());
}

bool CMainFrame::OnClose()
{
    // The document is closed only after the save question has been passed; false keeps the window
    // and the drawing open.
    if (!template_.SaveModified())
        return false;
    template_.Document().OnCloseDocument();
    return true;
}

bool CMainFrame::OnQueryEndSession()
{
    // Asks the same question as OnClose but leaves the document open.
    return template_.SaveModified();
}
