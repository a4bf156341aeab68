// The main frame: menus, the main, grid, message and layer tool bars, the
// status bar, the operation bar with the operation box shown, the places of
// the seven tool palettes, and the routing of commands to the view, the
// document, the frame and the application in that order.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/grig_bar_dlg.h"
#include "app/msg_operate_dlg.h"
#include "dialogs/operation_box.h"
#include "platform/command.h"
#include "platform/main_window.h"
#include "view/popup_kind.h"
#include "view/view_frame.h"

class CSingleDocTemplate;
class CViewBase;

inline constexpr int kOperationBoxKinds = 14;

class CMainFrame : public qv::MainWindowHandler, public ViewFrame {
public:
    // Makes an operation box (not yet created).
    using OperationBoxFactory = std::function<std::unique_ptr<COperationBox>()>;

    // The boxes are made by their own subsystems, which register them here by
    // OperationBoxKind (the palettes register with ViewFrame). Returns the
    // factory the kind had before (tests put it back).
    static OperationBoxFactory RegisterOperationBox(int kind, OperationBoxFactory factory);

    // `commandTargetLast` is asked after the view, the document and the frame
    // (the application).
    CMainFrame(CSingleDocTemplate& docTemplate, qv::CommandTarget* commandTargetLast);
    ~CMainFrame() override;

    // The one main frame, or null.
    static CMainFrame* Get();

    // Builds the bars and the bar dialogs and shows the splash window; false
    // when a bar cannot be made.
    bool OnCreate();

    qv::MainWindow& Window() override { return window_; }
    void SetView(CViewBase* view);
    CViewBase* View() const override { return view_; }

    // The title from the document ("title - Quorvel2") and the recent files
    // in the File menu.
    void UpdateTitle();
    void UpdateRecentFileMenu();

    // The pointer's model coordinates relative to the user origin, shown in
    // panes 1 and 2 ("X :%7.0f"; a value strictly between -1 and 1 shows 0).
    void ShowPointerCoordinates(float x, float y) override;

    // Palettes (PopupKind 1..6 and 8).
    void OpenRoomPopup() { OpenPopup(kPopupRoom); }
    void OpenHashiraPopup() { OpenPopup(kPopupPillar); }
    void OpenTateguPopup() { OpenPopup(kPopupFitting); }
    void OpenStairsPopup() { OpenPopup(kPopupStairs); }
    void OpenSetubiPopup() { OpenPopup(kPopupEquipment); }
    void OpenInportPopup() { OpenPopup(kPopupParts); }
    void OpenEntityPopup() { OpenPopup(kPopupGeneral); }
    // Creates the palette of the kind when it does not exist.
    void OpenPopup(int popupKind) override;
    // Kinds 0 and 1 close the room palette, 2..6 and 8 their own; others
    // nothing. A palette that closes itself calls this as its last act.
    void ClosePopup(int popupKind) override;
    qv::Dialog* Popup(int popupKind) const override;

    // The operation box of the kind (1..14) in the operation bar, 0 none.
    void SetOperationBox(int kind) override;
    void FocusOperationBox() override;
    COperationBox* OperationBox() const;
    int operationBoxKind = 0;

    // Sends a command through the routing, as the menu would.
    void SendCommand(int id) override;

    // The bars and their dialogs (null before OnCreate).
    qv::ToolBar* mainToolBar = nullptr;
    qv::ToolBar* msgToolBar = nullptr;
    qv::ToolBar* layerToolBar = nullptr;
    qv::ToolBar* gridToolBar = nullptr;
    qv::ToolBar* operationBar = nullptr;
    std::unique_ptr<CMsgOperateDlg> msgDialog;
    std::unique_ptr<CGrigBarDlg> gridDialog;

    // ViewFrame
    void RefillGridBar() override;
    void ShowPrompt(const std::string& text) override;
    std::string Prompt() const override;

    // qv::MainWindowHandler
    void OnCommand(int id) override;
    qv::CommandState OnUpdateCommand(int id) override;
    void OnDropFiles(const std::vector<std::string>& paths) override;
    bool OnClose() override;
    bool OnQueryEndSession() override;

private:
    bool FrameCommand(int id);
    bool FrameUpdate(int id, qv::CommandState& state);

    CSingleDocTemplate& template_;
    qv::CommandTarget* last_;
    CViewBase* view_ = nullptr;
    qv::MainWindow window_;
    std::vector<qv::MenuItem> menu_;
    std::array<std::unique_ptr<qv::Dialog>, 10> popups_;
    std::array<std::unique_ptr<COperationBox>, kOperationBoxKinds + 1> operationBoxes_;
};
