// The numbers of the program's resources and commands.
#pragma once

namespace res {

// Resources.
inline constexpr int kMainResource = 128;      // menu, accelerators, main tool bar, icon, document string
// Has the same number as kOleFailedString without a clash: dialogs and strings are looked up
// separately, so a number must be unique only within its kind.
inline constexpr int kAboutDialog = 100;
inline constexpr int kOleFailedString = 100;   // string 100
inline constexpr int kPaneXString = 1;         // status bar pane texts
inline constexpr int kPaneYString = 2;
inline constexpr int kAppTitleString = 57344;  // the program's title
inline constexpr int kIdleMessageString = 57345;
inline constexpr int kMsgToolBar = 130;
inline constexpr int kGridToolBar = 134;
// Lies among the command numbers, between kMsgBarButton (32790) and kPlanInfo (32793), so a new
// command should not take it for a free one.
inline constexpr int kLayerToolBar = 32792;
inline constexpr int kOperationBar = 155;
inline constexpr int kMsgDialog = 138;
inline constexpr int kMsgTextControl = 1048;
inline constexpr int kGridDialog = 156;
inline constexpr int kGridDivisionCombo = 1111;
inline constexpr int kPartsContextMenu = 136;
inline constexpr int kNumericContextMenu = 137;
inline constexpr int kSplashBitmap = 266;

// Commands of the program (the framework's own are in platform/command.h).
inline constexpr int kClearMarks = 4;  // sent by the general palette
// From here on the numbers exceed 32767 and do not fit a signed 16-bit variable, where 32771 would
// turn into -32765. The tool commands run without a gap up to kToolDelete (32781).
inline constexpr int kToolSelect = 32771;
inline constexpr int kToolRoomRect = 32772;
inline constexpr int kToolRoomLines = 32773;
inline constexpr int kToolPillar = 32774;
inline constexpr int kToolWall = 32775;
inline constexpr int kToolFitting = 32776;
inline constexpr int kToolStairs = 32777;
inline constexpr int kToolEquipment = 32778;
inline constexpr int kToolParts = 32779;
inline constexpr int kToolGeneral = 32780;
inline constexpr int kToolDelete = 32781;
inline constexpr int kAreaTable = 32782;
inline constexpr int kRedraw = 32783;
inline constexpr int kReferenceView = 32784;
inline constexpr int kFitAll = 32785;
inline constexpr int kZoomIn = 32786;
inline constexpr int kZoomOut = 32787;
inline constexpr int kZoomWindow = 32788;
inline constexpr int kCadMode = 32789;
inline constexpr int kMsgBarButton = 32790;
inline constexpr int kPlanInfo = 32793;
inline constexpr int kLayerDialog = 32794;
// The range has room for three: 32795 + 3 = 32798 is already kLayer0, so a fourth would be taken
// for a layer command.
inline constexpr int kFloor1 = 32795;  // 32795 .. 32797
// Ten numbers, the last 32798 + 9 = 32807; kGridOnOff follows directly, so this range cannot grow
// in place either.
inline constexpr int kLayer0 = 32798;  // 32798 .. 32807
inline constexpr int kGridOnOff = 32808;
inline constexpr int kGridDivisionChanged = 32809;
inline constexpr int kOpenDxf = 32810;
inline constexpr int kSaveDxf = 32811;
inline constexpr int kOpenPko = 32812;
inline constexpr int kSavePko = 32813;
inline constexpr int kOpenJwc = 32814;
inline constexpr int kOpenJww = 32815;
inline constexpr int kSaveJww = 32816;
inline constexpr int kSaveEmf = 32817;
inline constexpr int kSaveImage = 32818;
inline constexpr int kRegisterPart = 32819;
inline constexpr int kNumericCancel = 32820;
inline constexpr int kNumericInput = 32821;
inline constexpr int kPartsCancel = 32822;
inline constexpr int kRoomAttr = 32823;
inline constexpr int kWallAttr = 32824;
inline constexpr int kPartsFolder = 32825;
inline constexpr int kModuleValue = 32826;
inline constexpr int kEnterKey = 32827;
// The numbering has gaps from here on; 32828 and 32829, for instance, have no name in this list.
inline constexpr int kDeleteKey = 32830;
inline constexpr int kTabKey = 32831;
inline constexpr int kPageDownKey = 32833;
inline constexpr int kPageUpKey = 32834;
inline constexpr int kPenNumbers = 32839;
inline constexpr int kSetubiColors = 32841;
inline constexpr int kSelectAllMenu = 32843;
// A different number from kZoomIn (32786), as kZoomOutKey is from kZoomOut; code that compares
// command numbers must name both for them to act alike.
inline constexpr int kZoomInKey = 32844;
inline constexpr int kZoomOutKey = 32845;
// Distinct from kSelectAllMenu (32843) in the same way. This is the highest number in the list.
inline constexpr int kSelectAllKey = 32846;

}  // namespace res
