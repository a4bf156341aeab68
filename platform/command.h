// Commands of menus, tool bars and accelerators: numbers, the state the
// program reports for each (the menu item's check mark and whether it can be
// chosen), and the targets that handle them.
#pragma once

namespace qv {

// The framework's own command numbers.
namespace cmd {
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintDirect = 57608;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileSendMail = 57612;
inline constexpr int kFileMruFirst = 57616;  // the recent files, 57616 .. 57631
inline constexpr int kFileMruLast = 57631;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditUndo = 57643;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kHelpIndex = 57667;
inline constexpr int kHelpContext = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kHelpFinder = 57671;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;
}  // namespace cmd

// What the program says about one command before a menu opens or while a
// tool bar is shown.
struct CommandState {
    bool enabled = true;
    bool checked = false;
};

// Something that handles commands: the view, the document, the frame and the
// application are asked in turn until one handles it.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when the command was handled.
    virtual bool OnCommand(int id) = 0;
    // True when the target knows the command and has filled `state`.
    virtual bool OnUpdateCommand(int id, CommandState& state) = 0;
};

}  // namespace qv
